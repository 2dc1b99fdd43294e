/*
 * Shows the work orders in a grid and starts what is done with them: entry, change, deletion, the
 * order's lines and the printed list. A search box or the check box changes list_, and showRows()
 * then brings the model and the selection back into step with it. Change, deletion and the lines
 * start from the key current() gives and do nothing when it is 0. The child windows and the
 * preview are made at their first use and kept. Showing the window reads the list again; hiding it
 * also closes the entry window and the finder's list.
 */
#include "workorders/windows/Tfrmisemirleri.h"

#include "base/db/LikePattern.h"
#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "core/report/PreviewWindow.h"
#include "core/ui/ColumnBoxes.h"
#include "core/ui/Controls.h"
#include "core/ui/RecordGrid.h"
#include "core/ui/TypingFilters.h"
#include "customers/windows/DetailControls.h"
#include "workorders/report/WorkOrderReports.h"
#include "workorders/windows/Tfrmisemirleridetay.h"
#include "workorders/windows/Tfrmisemriekle.h"
#include "workorders/windows/WorkOrderModels.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace kv {

using detail::named;

// list_ is built on store_ and the model on list_. Members are initialised in the order the header
// declares them, so that order must stay.
Tfrmisemirleri::Tfrmisemirleri(AppContext& app, QWidget* parent)
        : QDialog(parent), app_(app), store_(app.db()), list_(store_), model_(new WorkOrderListModel(list_, this))
{
    setObjectName(QStringLiteral("Tfrmisemirleri"));
    setWindowTitle(QStringLiteral("İş Emirleri"));
    setFixedSize(1120, 640);

    grid_ = new QTableView(this);
    setUpRecordGrid(grid_, model_);
    grid_->setObjectName(QStringLiteral("DBAdvGrid1"));
    grid_->horizontalHeader()->setSectionResizeMode(WorkOrderListModel::Sikayet, QHeaderView::Stretch);
    connect(grid_, &QTableView::doubleClicked, this, [this] { openDetail(); });

    // Each search box over the column it searches; none over the date.
    auto* upper = new TurkishUpperFilter(this);
    auto* boxes = new ColumnBoxes(grid_, this);
    using Col = WorkOrderListModel::Column;
    // Field::None marks the mobile number box, which searchBox() connects to searchMobile()
    // instead of filter(). The plate box filters TcNo, because the customer record keeps the plate
    // in tcNo.
    const std::tuple<const char*, WorkOrderList::Field, Col> filters[] = {
            {"edt_adiara", WorkOrderList::Field::Adi, Col::Adi},
            {"edt_soyadiara", WorkOrderList::Field::Soyadi, Col::Soyadi},
            {"edt_cepara", WorkOrderList::Field::None, Col::Cep},
            {"edt_plakaara", WorkOrderList::Field::TcNo, Col::TcNo},
            {"edt_emirnoara", WorkOrderList::Field::EmirNo, Col::EmirNo},
            {"edt_kmara", WorkOrderList::Field::Km, Col::Km},
            {"edt_sikayetara", WorkOrderList::Field::Sikayet, Col::Sikayet}};
    for (const auto& [name, field, column] : filters) {
        QLineEdit* box = searchBox(name, field);
        upper->installOn(box);
        boxes->place(box, column);
    }

    pasifGizle_ = named(new QCheckBox(QStringLiteral("Pasif Kayıtları Gizle"), this), "chkbox_pasifgizle");
    // Ticked before the signal is connected, so building the window reads nothing; the first read
    // comes with showEvent().
    pasifGizle_->setChecked(true);
    connect(pasifGizle_, &QCheckBox::toggled, this, [this](bool hide) {
        // The key is taken before load() changes the rows that current() looks into.
        const qint64 kimlik = current();
        if (guarded(app_.platform().messages, [&] { list_.load(hide); })) showRows(kimlik);
    });

    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, const char*> captions[] = {
            {"btn_isemriekle", "İş Emri Ekle"}, {"btn_isemriduzenle", "İş Emri Düzenle"},
            {"btn_isemrisil", "İş Emri Sil"},   {"btn_isemridetay", "İş Emri Detayı"},
            {"btn_yazdir", "Listeyi Yazdır"},   {"btn_kapat", "Kapat"}};
    // Matched with captions by position: entry i here is what button i does, so both arrays need
    // the same order and length.
    const std::function<void()> actions[] = {[this] { addOrder(); },    [this] { editOrder(); },
                                             [this] { deleteOrder(); }, [this] { openDetail(); },
                                             [this] { printList(); },   [this] { close(); }};
    for (size_t i = 0; i < std::size(captions); ++i) {
        QPushButton* b = button(this, captions[i].first, QString::fromUtf8(captions[i].second));
        connect(b, &QPushButton::clicked, this, actions[i]);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    buttons->addWidget(pasifGizle_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(boxes);
    layout->addWidget(grid_, 1);
}

// Defined here, where both child window types are complete, because the header only forward
// declares them and unique_ptr needs the full type to delete.
Tfrmisemirleri::~Tfrmisemirleri() = default;

// Both kinds of box end in showRows(0), so the selection goes to the first row after each change
// of the text. Only the mobile box is remembered, in cep_.
QLineEdit* Tfrmisemirleri::searchBox(const char* name, WorkOrderList::Field field)
{
    auto* box = named(new QLineEdit(this), name);
    box->setMaxLength(db::searchTextLimit);
    if (field == WorkOrderList::Field::None) {
        cep_ = box;
        connect(box, &QLineEdit::textChanged, this, [this](const QString& typed) {
            if (guarded(app_.platform().messages, [&] { list_.searchMobile(typed); })) showRows(0);
        });
    } else {
        connect(box, &QLineEdit::textChanged, this, [this, field](const QString& typed) {
            list_.filter(field, typed);
            showRows(0);
        });
    }
    return box;
}

Tfrmisemriekle& Tfrmisemirleri::entryWindow()
{
    if (!entry_) {
        // The window has two owners, the Qt parent and the unique_ptr. The member is destroyed
        // before the QDialog base deletes its children, and a deleted child leaves its parent's
        // list, so it is deleted once.
        entry_ = std::make_unique<Tfrmisemriekle>(app_, this);
        entry_->setWindowFlag(Qt::Dialog);
        entry_->setOnSaved([this] { reload(); });
    }
    return *entry_;
}

Tfrmisemirleridetay& Tfrmisemirleri::detailWindow()
{
    if (!detail_) {
        detail_ = std::make_unique<Tfrmisemirleridetay>(app_, this);
        detail_->setWindowFlag(Qt::Dialog);
    }
    return *detail_;
}

qint64 Tfrmisemirleri::current() const
{
    const int row = grid_->currentIndex().row();
    // The row is -1 when nothing is selected. The upper bound covers a grid position that list_ no
    // longer has after its rows became fewer.
    if (row < 0 || row >= list_.count()) return 0;
    return list_.kimlikAt(row);
}

void Tfrmisemirleri::showRows(qint64 kimlik)
{
    model_->refresh();
    if (list_.count() == 0) return;
    // A key that is still listed keeps its row, say 5. With key 0, or a key the filter has dropped
    // (-1), the selection falls to row 0.
    const int row = kimlik ? list_.rowOf(kimlik) : -1;
    grid_->setCurrentIndex(model_->index(row < 0 ? 0 : row, 0));
}

void Tfrmisemirleri::reload()
{
    const qint64 kimlik = current();
    if (guarded(app_.platform().messages, [&] { list_.reload(); })) showRows(kimlik);
}

void Tfrmisemirleri::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, as when a minimised window is restored; they
    // don't read the list again.
    if (event->spontaneous()) return;
    reload();
}

void Tfrmisemirleri::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous()) return;
    // An entry window left open goes with the list, giving back its number.
    if (entry_ && entry_->isVisible()) entry_->close();
    // The finder may not be set, and calling an empty std::function throws.
    if (finder_.closeList) finder_.closeList();
}

void Tfrmisemirleri::addOrder()
{
    Tfrmisemriekle& entry = entryWindow();
    // openNew() returns nothing, so its outcome is read from the window's visibility. It has to be
    // open before the finder, whose pick it receives.
    entry.openNew();
    if (!entry.isVisible()) return; // no number could be taken
    if (finder_.pick) finder_.pick();
    // Back to the entry window, in its kilometre box, once the finder has closed.
    if (entry.isVisible()) entry.activateWindow();
}

void Tfrmisemirleri::editOrder()
{
    const qint64 kimlik = current();
    if (kimlik == 0) return;
    entryWindow().openEdit(kimlik);
}

void Tfrmisemirleri::deleteOrder()
{
    const qint64 kimlik = current();
    if (kimlik == 0) return;
    if (app_.platform().messages.confirm(QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?"),
                                         QStringLiteral("Silme Onay İşlemi"), MsgIcon::Information, MsgAnswer::No))
        guarded(app_.platform().messages, [&] { store_.remove(kimlik); });
    // Runs after a declined question or a failed deletion too. Once the order is gone its key is
    // no longer found, and the selection goes to the first row.
    reload();
}

void Tfrmisemirleri::openDetail()
{
    const qint64 kimlik = current();
    if (kimlik == 0) return;
    detailWindow().open(kimlik);
}

report::PreviewWindow& Tfrmisemirleri::preview()
{
    if (!preview_) {
        preview_ = new report::PreviewWindow(app_.platform(), this);
        preview_->setObjectName(QStringLiteral("frxisemrilistesi"));
        preview_->setWindowModality(Qt::ApplicationModal);
    }
    return *preview_;
}

void Tfrmisemirleri::printList()
{
    std::vector<WorkOrder> rows;
    if (!guarded(app_.platform().messages, [&] { rows = list_.shown(); })) return;
    preview().preview(workOrderListReport(), workOrderListRows(rows));
    preview().showMaximized();
}

} // namespace kv

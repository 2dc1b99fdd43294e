/*
 * Shows and edits the line items behind one account row and keeps that row's debt in step with
 * them. The row is set first; showing the window then loads its items and total, and hiding it
 * clears them again. One button both adds and updates, depending on whether editing_ holds an
 * item's key, while grid cells write straight to the store. Database work goes through run(),
 * whose false result makes callers stop before they change the display. Closing by key, button or
 * title bar ends in reject(), which may first write the items' total to the account book.
 */
#include "customers/windows/Tfrmislemdetay.h"

#include "base/format/RunFormats.h"
#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "core/ui/Controls.h"
#include "core/ui/EntryKeys.h"
#include "core/ui/StatusClock.h"
#include "core/ui/TypingFilters.h"
#include "customers/detail/LineItemsModel.h"
#include "customers/windows/DetailControls.h"
#include "customers/windows/DetailEntryBoxes.h"
#include "customers/windows/TaxNoteControls.h"
#include "customers/windows/Tfrmdefter.h"
#include "customers/windows/Tfrmislemrapor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace kv {

using detail::named;

namespace {

// Letters typed into a grid cell become Turkish capitals, as in every other box.
class UpperCaseCells : public QStyledItemDelegate {
public:
    UpperCaseCells(TurkishUpperFilter& upper, QObject* parent) : QStyledItemDelegate(parent), upper_(upper) { }
    // A cell editor is created anew for each edit, so the filter has to be installed here; the
    // base class may return null for a cell it cannot edit.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor) upper_.installOn(editor);
        return editor;
    }

private:
    TurkishUpperFilter& upper_;
};

const QString addCaption = QStringLiteral("Ekle");
const QString updateCaption = QStringLiteral("Güncelle");

} // namespace

// The debt helper works on the account book's own AccountBook object, so defter must outlive this
// window.
Tfrmislemdetay::Tfrmislemdetay(AppContext& app, Tfrmdefter& defter, QWidget* parent)
        : QDialog(parent), app_(app), defter_(defter), products_(app.db()), items_(app.db(), app.platform().messages),
          debt_(app.db(), app.platform().messages, defter.book()), report_(std::make_unique<Tfrmislemrapor>(app, this)),
          model_(new LineItemsModel(this))
{
    setObjectName(QStringLiteral("Tfrmislemdetay"));
    setWindowTitle(QStringLiteral("İşlem Detay"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1000, 680);

    auto* upper = new TurkishUpperFilter(this);
    entry_ = new DetailEntryBoxes(this, products_, app.platform().messages, *upper);

    grid_ = named(new QTableView(this), "DBGrid1");
    grid_->setModel(model_);
    grid_->setItemDelegate(new UpperCaseCells(*upper, grid_));
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->setDefaultSectionSize(22);
    grid_->horizontalHeader()->setSectionResizeMode(LineItemsModel::Adi, QHeaderView::Stretch);
    grid_->horizontalHeader()->setSectionResizeMode(LineItemsModel::Aciklama, QHeaderView::Stretch);
    // With AnyKeyPressed the first letter reaches the grid before an editor exists, so the grid
    // needs the filter as well as the editors.
    upper->installOn(grid_);
    // Called by the model when a cell is edited. It returns the item as stored, or nothing when
    // the write failed or was refused, and the total is read again only if an amount changed.
    model_->setWriter([this](const LineItem& item, ItemField field, const QString& text) {
        std::optional<LineItem> stored;
        run([&] { stored = items_.setField(item.kimlik, field, text); });
        if (stored && field == ItemField::Tutar) refreshTotal();
        return stored;
    });
    buildGridMenu();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildServiceGroup());
    layout->addWidget(entry_->group());
    layout->addWidget(grid_, 1);
    layout->addLayout(buildBottom());
    auto* bar = new QStatusBar(this);
    bar->setSizeGripEnabled(false);
    layout->addWidget(bar);
    clock_ = new StatusClock(bar, app.platform().clock, {QStringLiteral("Kaydet-F5"), QStringLiteral("Kapat-ESC")});

    connect(entry_->addButton(), &QPushButton::clicked, this, &Tfrmislemdetay::pressAdd);
    connect(entry_->deleteButton(), &QPushButton::clicked, this, &Tfrmislemdetay::deleteCurrent);
    connect(btnTumunuSil_, &QPushButton::clicked, this, &Tfrmislemdetay::deleteAll);
    connect(btnYazdir_, &QPushButton::clicked, this, &Tfrmislemdetay::print);
    connect(btnKapat_, &QPushButton::clicked, this, &QDialog::close);
    // Enter moves on wherever the focus is, the note too; the arrows stay with the boxes.
    (new EntryKeys(this))
            ->setMovesFocus(true, false)
            .setMemosMove(true)
            .on(Qt::Key_F5, [this] { pressAdd(); })
            .on(Qt::Key_Escape, [this] { close(); });
}

Tfrmislemdetay::~Tfrmislemdetay() = default;

QWidget* Tfrmislemdetay::buildServiceGroup()
{
    auto* group = named(new QGroupBox(QStringLiteral("Servis Bilgileri"), this), "grp_servis");
    mmSikayet_ = named(new QPlainTextEdit(group), "edt_mussikayet");
    mmSikayet_->setReadOnly(true);
    mmSikayet_->setFixedHeight(44);
    // Without focus the box is passed over when Enter moves through the window.
    mmSikayet_->setFocusPolicy(Qt::NoFocus);
    dtTarih_ = named(new QDateEdit(group), "dt_tarih");
    dtTarih_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dtTarih_->setReadOnly(true);
    dtTarih_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    dtTarih_->setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout(group);
    row->addWidget(new QLabel(QStringLiteral("Müşteri Şikayeti"), group));
    row->addWidget(mmSikayet_, 1);
    row->addWidget(new QLabel(QStringLiteral("Servis Tarihi"), group));
    row->addWidget(dtTarih_);
    return group;
}

QLayout* Tfrmislemdetay::buildBottom()
{
    btnTumunuSil_ = button(this, "Button2", QStringLiteral("Tümünü Sil"));
    tax_ = std::make_unique<TaxNoteControls>(this);
    edtToplam_ = readOnlyBox(this, "edt_tutartoplam", BoxAlign::Right, BoxFocus::Skipped);
    btnYazdir_ = button(this, "Button1", QStringLiteral("Yazdır"));
    btnKapat_ = button(this, "bnt_iptal", QStringLiteral("Kapat"));

    auto* row = new QHBoxLayout;
    row->addWidget(btnTumunuSil_);
    tax_->addTo(row);
    row->addStretch(1);
    row->addWidget(new QLabel(QStringLiteral("Alt Toplam"), this));
    row->addWidget(edtToplam_);
    row->addWidget(btnYazdir_);
    row->addWidget(btnKapat_);
    return row;
}

void Tfrmislemdetay::buildGridMenu()
{
    gridMenu_ = named(new QMenu(this), "pm_grid");
    const auto entry = [this](const char* name, const QString& text, void (Tfrmislemdetay::*slot)()) {
        QAction* a = action(this, name, text);
        connect(a, &QAction::triggered, this, slot);
        gridMenu_->addAction(a);
    };
    entry("mn_duzenle", QStringLiteral("Düzenle"), &Tfrmislemdetay::editCurrent);
    entry("mn_sil", QStringLiteral("Sil"), &Tfrmislemdetay::deleteCurrent);
    entry("mn_yazdir", QStringLiteral("Yazdır"), &Tfrmislemdetay::print);
    entry("mn_tumunusil", QStringLiteral("Tümünü Sil"), &Tfrmislemdetay::deleteAll);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as the grid, Qt reports this position in viewport coordinates;
    // mapping it from grid_ itself would shift the menu by the size of the headers.
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { gridMenu_->popup(grid_->viewport()->mapToGlobal(pos)); });
}

bool Tfrmislemdetay::run(const std::function<void()>& action)
{
    return guarded(app_.platform().messages, action);
}

void Tfrmislemdetay::setRow(const AccountRow& row)
{
    row_ = row;
    mmSikayet_->setPlainText(row.sikayet);
    // A row without a date shows today in the box only; row_ keeps its empty date.
    dtTarih_->setDate(row.tarih.isEmpty() ? app_.platform().clock.today() : dateFromDb(row.tarih));
}

int Tfrmislemdetay::open(const AccountRow& row)
{
    // Must precede exec: showEvent loads items and total by row_.sirano, so the other order would
    // show those of the previous row.
    setRow(row);
    return app_.platform().modal.exec(*this);
}

QString Tfrmislemdetay::durum() const
{
    return editing_ ? QStringLiteral("Edit") : QString();
}

TaxNote Tfrmislemdetay::taxNote() const
{
    return tax_->note();
}

void Tfrmislemdetay::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Restoring a minimised window also sends a show event; reloading then would move the current
    // row and take the focus from a half-typed entry.
    if (event->spontaneous()) return;
    QStringList names;
    run([&] { names = products_.names(); });
    entry_->setNames(names);
    reloadItems();
    refreshTotal();
    clock_->start();
    entry_->focusBarcode();
}

void Tfrmislemdetay::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous()) return; // minimised, not closed
    clock_->stop();
    // A change left half-done would otherwise land on an item of the next row shown.
    leaveUpdateMode();
    // Emptied so that the next opening does not show the previous row's items if its own read
    // fails.
    model_->clear();
    entry_->setNames({});
    entry_->empty();
}

// Reads the row's items again and picks the current line: the item whose key is given, otherwise
// the last one. With keys 4, 7 and 9, asking for 7 selects row 1, and a key not in the list
// selects row 2. If the read fails, the grid keeps what it shows.
void Tfrmislemdetay::reloadItems(qint64 current)
{
    std::vector<LineItem> items;
    if (!run([&] { items = items_.store().items(row_.sirano); })) return;
    model_->setItems(std::move(items));
    const int count = model_->rowCount();
    if (count == 0) return;
    int row = count - 1;
    for (int i = 0; i < count; ++i)
        if (model_->itemAt(i)->kimlik == current) row = i;
    grid_->setCurrentIndex(model_->index(row, LineItemsModel::Adi));
}

void Tfrmislemdetay::refreshTotal()
{
    Money total;
    // The sum is read from the store, not added up from the grid; after a failed read the box
    // keeps its old text.
    if (run([&] { total = items_.store().total(row_.sirano); })) edtToplam_->setText(total.format());
}

// With no current cell the index's row is -1, so callers have to test the result for null. The
// pointer refers to the model's own item and must not be used after a reload.
const LineItem* Tfrmislemdetay::currentItem() const
{
    return model_->itemAt(grid_->currentIndex().row());
}

void Tfrmislemdetay::leaveUpdateMode()
{
    // 0 means adding. The key and the button's caption change together, here and in editCurrent,
    // so the caption tells what the next press will do.
    editing_ = 0;
    entry_->addButton()->setText(addCaption);
}

void Tfrmislemdetay::afterWrite()
{
    refreshTotal();
    entry_->empty();
    entry_->focusBarcode();
}

// Puts the cursor in the box that caused the refusal; results without a box of their own leave the
// focus where it is.
void Tfrmislemdetay::focusProblem(LineItems::Result result)
{
    switch (result) {
    case LineItems::Result::NameMissing:
        entry_->focusName();
        break;
    case LineItems::Result::PriceInvalid:
        entry_->focusPrice();
        break;
    case LineItems::Result::QuantityInvalid:
        entry_->focusQuantity();
        break;
    case LineItems::Result::AmountInvalid:
        entry_->focusAmount();
        break;
    default:
        break;
    }
}

// Adds a new item or updates the one named by editing_. A refused entry keeps its texts and mode
// so it can be corrected; after success the grid is reloaded, and afterWrite refreshes the total
// and readies the boxes for the next item.
void Tfrmislemdetay::pressAdd()
{
    // A key of 0 means no account row has been set, so there is nothing an item could belong to.
    if (row_.sirano == 0) return;
    const LineItemInput input = entry_->input();
    LineItems::Result result = LineItems::Result::Declined;
    if (editing_) {
        // Copied because leaveUpdateMode sets editing_ to 0 before the reload needs the key to
        // select the item again.
        const qint64 kimlik = editing_;
        if (!run([&] { result = items_.update(kimlik, input); })) return;
        // Gone ends the update just as Written does: update mode is left and the grid reloaded,
        // since staying would only repeat an update that has no item to act on.
        if (result != LineItems::Result::Written && result != LineItems::Result::Gone) {
            focusProblem(result);
            return;
        }
        leaveUpdateMode();
        reloadItems(kimlik);
    } else {
        if (!run([&] { result = items_.add(row_.sirano, input); })) return;
        if (result != LineItems::Result::Written) {
            focusProblem(result); // "Hayır" to the stock question keeps the fields as they are
            return;
        }
        // No key is passed, so the last item becomes the current one.
        reloadItems();
    }
    afterWrite();
}

void Tfrmislemdetay::editCurrent()
{
    const LineItem* item = currentItem();
    if (!item) return;
    // Only the key is remembered and nothing is written yet; the values reach the store when
    // pressAdd runs, even if another grid row is current by then.
    editing_ = item->kimlik;
    entry_->addButton()->setText(updateCaption);
    entry_->fill(*item);
    entry_->focusName();
}

void Tfrmislemdetay::deleteCurrent()
{
    const LineItem* item = currentItem();
    if (!item) return;
    // Copied before the delete, because reloadItems replaces the model's items and would leave the
    // pointer dangling.
    const qint64 kimlik = item->kimlik;
    bool deleted = false;
    // Two ways to stop: run() is false when the call failed, and deleted stays false when remove
    // did not delete the item.
    if (!run([&] { deleted = items_.remove(kimlik); }) || !deleted) return;
    // Only when the deleted item is the one being edited; otherwise the next press would try to
    // update an item that no longer exists, while an edit of a different item may go on.
    if (kimlik == editing_) leaveUpdateMode();
    reloadItems();
    refreshTotal();
}

void Tfrmislemdetay::deleteAll()
{
    bool deleted = false;
    if (!run([&] { deleted = items_.removeAll(row_.sirano); }) || !deleted) return;
    // Whichever item was being edited has gone with the rest, so no key needs comparing.
    leaveUpdateMode();
    reloadItems();
    refreshTotal();
}

void Tfrmislemdetay::print()
{
    DetailPrintout printout;
    const AccountBook& book = defter_.book();
    if (const AccountCustomer* customer = book.customer()) printout.customer = *customer;
    // The book's own copy of the row is preferred, since row_ was taken when the window opened and
    // its amounts may be older; row_ serves when the book does not hold the row.
    const AccountRow* shown = book.findRow(row_.sirano);
    printout.row = shown ? *shown : row_;
    printout.totals = book.totals();
    printout.tax = taxNote();
    report_->print(printout);
}

// QDialog sends close() through here as well, so Escape, the close button and the title bar all
// meet the question about the debt. When QDialog::reject is not called, the window stays open.
void Tfrmislemdetay::reject()
{
    ItemsDebt::Decision decision;
    // A row that cannot be read has nothing to keep in step: the window closes.
    run([&] { decision = debt_.ask(row_.sirano); });
    bool close = decision.answer != ItemsDebt::Answer::Stay;
    // The debt is written before closing, and a failed write turns close to false, so the window
    // stays open and the difference is not lost from sight.
    if (decision.answer == ItemsDebt::Answer::SetDebtAndClose)
        close = run([&] { debt_.setDebt(row_.sirano, decision.total); });
    entry_->empty();
    if (close) QDialog::reject();
}

} // namespace kv

/*
 * Works on the lines of a single order: adds, changes and deletes them, posts the order and prints
 * its form. load() reads the order and its customer into the boxes and keeps the order in order_,
 * whose key the line actions use; a key of 0 means nothing has been loaded. editing_ decides what
 * a save does: 0 adds a line, another value is the key of the line to rewrite. After a change the
 * lines and the total are read from the store again instead of being adjusted in the window.
 * Hiding the window ends a line edit and empties boxes and grid, but order_ stays until the next
 * load.
 */
#include "workorders/windows/Tfrmisemirleridetay.h"

#include "base/db/Database.h"
#include "base/format/RunFormats.h"
#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "base/report/DataFeed.h"
#include "base/settings/AppSettings.h"
#include "core/report/PreviewWindow.h"
#include "core/ui/Controls.h"
#include "core/ui/EntryKeys.h"
#include "core/ui/RecordGrid.h"
#include "core/ui/TypingFilters.h"
#include "core/windows/Tfrmaciklamaayarla.h"
#include "customers/records/CustomerRecord.h"
#include "customers/windows/DetailControls.h"
#include "workorders/orders/WorkOrderStore.h"
#include "workorders/report/WorkOrderReports.h"
#include "workorders/windows/WorkOrderLineBoxes.h"
#include "workorders/windows/WorkOrderModels.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace kv {

using detail::named;

namespace {

const QString addCaption = QStringLiteral("Ürün/Hizmet Ekle");

QPlainTextEdit* readOnlyMemo(QWidget* parent, const char* name, int height)
{
    auto* box = named(new QPlainTextEdit(parent), name);
    box->setReadOnly(true);
    // Without a focus policy neither Tab nor a click stops at the memo, so the keyboard stays with
    // the boxes that can be filled in.
    box->setFocusPolicy(Qt::NoFocus);
    box->setFixedHeight(height);
    return box;
}

// Captions go to the given column and boxes to the next one, starting at row 0. Calls with columns
// 0 and 2 therefore put two blocks side by side, the second with its boxes in column 3.
void addRows(QGridLayout* grid, QWidget* parent, const std::initializer_list<std::pair<const char*, QWidget*>>& rows,
             int column)
{
    int row = 0;
    for (const auto& [caption, box] : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), parent), row, column);
        grid->addWidget(box, row++, column + 1);
    }
}

} // namespace

Tfrmisemirleridetay::Tfrmisemirleridetay(AppContext& app, QWidget* parent)
        : QDialog(parent), app_(app), products_(app.db()), lines_(app.db(), app.platform().messages),
          posting_(app.db(), app.platform().messages)
{
    setObjectName(QStringLiteral("Tfrmisemirleridetay"));
    setWindowTitle(QStringLiteral("İş Emirleri"));
    resize(1100, 700);

    auto* upper = new TurkishUpperFilter(this);
    // The line boxes share this window's upper case filter, which is a child of the window and so
    // lives as long as they do.
    boxes_ = new WorkOrderLineBoxes(this, products_, app.platform().messages, *upper);
    model_ = new WorkOrderLinesModel(this);
    grid_ = named(new QTableView(this), "DBAdvGrid1");
    setUpRecordGrid(grid_, model_);
    grid_->setObjectName(QStringLiteral("DBAdvGrid1"));
    grid_->horizontalHeader()->setSectionResizeMode(WorkOrderLinesModel::UrunAdi, QHeaderView::Stretch);
    grid_->horizontalHeader()->setSectionResizeMode(WorkOrderLinesModel::Aciklama, QHeaderView::Stretch);
    // The menu connects to grid_, so the grid has to exist first.
    buildMenu();

    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    groups->addWidget(buildCustomerGroup(), 1);
    groups->addWidget(buildOrderGroup(), 1);
    layout->addLayout(groups);
    layout->addWidget(boxes_->group());
    // buildButtons() sets kaydet_, which the F5 key is tied to further down; the keys must be set
    // up after it.
    layout->addLayout(buildButtons());
    layout->addWidget(grid_, 1);
    layout->addLayout(buildBottom());

    (new EntryKeys(this))
            ->on(
                    Qt::Key_F5, [this] { saveLine(); }, kaydet_)
            .on(Qt::Key_Escape, [this] { close(); });
}

Tfrmisemirleridetay::~Tfrmisemirleridetay() = default;

QWidget* Tfrmisemirleridetay::buildCustomerGroup()
{
    auto* group = named(new QGroupBox(QStringLiteral("Müşteri Bilgileri"), this), "grp_musteri");
    musAdi_ = readOnlyBox(group, "edt_musadi", BoxAlign::Left, BoxFocus::Skipped);
    musSoyadi_ = readOnlyBox(group, "edt_mussoyadi", BoxAlign::Left, BoxFocus::Skipped);
    musFirma_ = readOnlyMemo(group, "mm_musfirma", 36);
    musMarka_ = readOnlyBox(group, "edt_musmarka", BoxAlign::Left, BoxFocus::Skipped);
    musPlaka_ = readOnlyBox(group, "edt_musplaka", BoxAlign::Left, BoxFocus::Skipped);
    musCep_ = readOnlyBox(group, "edt_muscep", BoxAlign::Left, BoxFocus::Skipped);
    sasiNo_ = readOnlyBox(group, "edt_sasino", BoxAlign::Left, BoxFocus::Skipped);
    auto* grid = new QGridLayout(group);
    addRows(grid, group, {{"Adı", musAdi_}, {"Soyadı", musSoyadi_}, {"Cep", musCep_}, {"Firma", musFirma_}}, 0);
    addRows(grid, group, {{"Marka", musMarka_}, {"Plaka", musPlaka_}, {"Şasi No", sasiNo_}}, 2);
    return group;
}

QWidget* Tfrmisemirleridetay::buildOrderGroup()
{
    auto* group = named(new QGroupBox(QStringLiteral("İş Emri Bilgileri"), this), "grp_isemri");
    sikayet_ = readOnlyMemo(group, "mm_sikayet", 60);
    km_ = readOnlyBox(group, "edt_km", BoxAlign::Left, BoxFocus::Skipped);
    emirNo_ = readOnlyBox(group, "edt_emirno", BoxAlign::Left, BoxFocus::Skipped);
    tarih_ = readOnlyBox(group, "edt_tarih", BoxAlign::Left, BoxFocus::Skipped);
    teslim_ = readOnlyBox(group, "edt_teslimtarihi", BoxAlign::Left, BoxFocus::Skipped);
    personel_ = readOnlyBox(group, "edt_ilgilipersonel", BoxAlign::Left, BoxFocus::Skipped);
    auto* grid = new QGridLayout(group);
    addRows(grid, group, {{"Emir No", emirNo_}, {"Km", km_}, {"Personel", personel_}}, 0);
    addRows(grid, group, {{"Tarih", tarih_}, {"Tes. Tarihi", teslim_}}, 2);
    // The left block fills rows 0 to 2, so row 3 is the first free one. The memo spans columns 1
    // to 3, the full width beside its caption.
    grid->addWidget(new QLabel(QStringLiteral("İstek / Şikayet"), group), 3, 0);
    grid->addWidget(sikayet_, 3, 1, 1, 3);
    return group;
}

QLayout* Tfrmisemirleridetay::buildButtons()
{
    kaydet_ = button(this, "btn_kaydet", addCaption);
    auto* duzenle = button(this, "btn_duzenle", QStringLiteral("Kaydı Düzenle"));
    auto* sil = button(this, "btn_sil", QStringLiteral("Kaydı Sil"));
    auto* tumunuSil = button(this, "btn_tumunusil", QStringLiteral("Tümünü Sil"));
    auto* aktar = button(this, "SpeedButton7", QStringLiteral("Hesaba Aktar"));
    auto* yazdir = button(this, "btn_yazdir", QStringLiteral("Yazdır"));
    auto* kapat = button(this, "btn_kapat", QStringLiteral("Kapat"));
    connect(kaydet_, &QPushButton::clicked, this, &Tfrmisemirleridetay::saveLine);
    connect(duzenle, &QPushButton::clicked, this, &Tfrmisemirleridetay::editLine);
    connect(sil, &QPushButton::clicked, this, &Tfrmisemirleridetay::deleteLine);
    connect(tumunuSil, &QPushButton::clicked, this, &Tfrmisemirleridetay::deleteAll);
    connect(aktar, &QPushButton::clicked, this, &Tfrmisemirleridetay::post);
    connect(yazdir, &QPushButton::clicked, this, &Tfrmisemirleridetay::print);
    connect(kapat, &QPushButton::clicked, this, &QDialog::close);
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {kaydet_, duzenle, sil, tumunuSil}) row->addWidget(b);
    row->addStretch(1);
    for (QPushButton* b : {aktar, yazdir, kapat}) row->addWidget(b);
    return row;
}

QLayout* Tfrmisemirleridetay::buildBottom()
{
    kdv_ = named(new QCheckBox(QStringLiteral("KDV uyarısı ekle"), this), "chkbox_kdv");
    yuzde_ = new QSpinBox(this);
    yuzde_->setObjectName(QStringLiteral("spnedt_yüzde"));
    // The rate can't be set to 0; leaving the tax note out is done with the check box.
    yuzde_->setRange(1, 100);
    // Only the starting value. load() doesn't touch the tax boxes, so a choice made for one order
    // is still there for the next one opened.
    yuzde_->setValue(18);
    yuzdeLabel_ = new QLabel(QStringLiteral("%"), this);
    kdvChoice_ = named(new QComboBox(this), "cbbox_kdv");
    // The order matters: taxNote() takes index 0 as tax included.
    kdvChoice_->addItems({QStringLiteral("Dahildir"), QStringLiteral("Hariçtir")});
    // Hidden by hand once, because toggled is not emitted for a check box that simply starts
    // unticked.
    for (QWidget* w : std::initializer_list<QWidget*> {yuzde_, yuzdeLabel_, kdvChoice_}) w->setVisible(false);
    connect(kdv_, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget* w : std::initializer_list<QWidget*> {yuzde_, yuzdeLabel_, kdvChoice_}) w->setVisible(on);
    });
    toplam_ = readOnlyBox(this, "edt_tutartoplam", BoxAlign::Left, BoxFocus::Skipped);
    // Replaces the left alignment given at creation, so that the amount stands at the right edge.
    toplam_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* row = new QHBoxLayout;
    row->addWidget(kdv_);
    row->addWidget(yuzde_);
    row->addWidget(yuzdeLabel_);
    row->addWidget(kdvChoice_);
    row->addStretch(1);
    row->addWidget(new QLabel(QStringLiteral("Alt Toplam"), this));
    row->addWidget(toplam_);
    return row;
}

// The menu calls the same methods as the buttons, so both ways behave alike. The report note can
// be reached only from here, while posting and closing have buttons only.
void Tfrmisemirleridetay::buildMenu()
{
    menu_ = named(new QMenu(this), "pm_grid");
    const auto entry = [this](const char* name, const QString& text, void (Tfrmisemirleridetay::*slot)()) {
        QAction* a = action(this, name, text);
        connect(a, &QAction::triggered, this, slot);
        menu_->addAction(a);
    };
    entry("mn_ekle", QStringLiteral("Ekle"), &Tfrmisemirleridetay::saveLine);
    entry("mn_duzenle", QStringLiteral("Düzenle"), &Tfrmisemirleridetay::editLine);
    entry("mn_sil", QStringLiteral("Sil"), &Tfrmisemirleridetay::deleteLine);
    entry("mn_yazdir", QStringLiteral("Yazdır"), &Tfrmisemirleridetay::print);
    entry("mn_tumunusil", QStringLiteral("Tümünü Sil"), &Tfrmisemirleridetay::deleteAll);
    entry("mn_raporaciklama", QStringLiteral("Rapor Açıklaması Ayarla"), &Tfrmisemirleridetay::editReportNote);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as a table the position arrives in viewport coordinates. Mapping it
    // through the grid itself would shift the menu by the size of the headers.
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { menu_->popup(grid_->viewport()->mapToGlobal(pos)); });
}

// Gives back what guarded() reports. Callers that look at it take false as a failed action and
// leave the window as it was.
bool Tfrmisemirleridetay::run(const std::function<void()>& action)
{
    return guarded(app_.platform().messages, action);
}

bool Tfrmisemirleridetay::load(qint64 kimlik)
{
    // Everything is read into locals first. If a read fails or the order no longer exists, the
    // window and order_ keep their former content.
    std::optional<WorkOrder> order;
    std::optional<CustomerRecord> customer;
    QStringList names;
    if (!run([&] {
            order = WorkOrderStore(app_.db()).read(kimlik);
            if (order) customer = CustomerStore(app_.db()).read(order->musid);
            names = products_.names();
        }) ||
        !order)
        return false;
    order_ = *order;
    // An order whose customer can't be found still opens, with the customer boxes empty.
    const CustomerRecord c = customer.value_or(CustomerRecord {});
    musAdi_->setText(c.adi);
    musSoyadi_->setText(c.soyadi);
    musFirma_->setPlainText(c.firma);
    // The brand is kept in lakabi and the plate in tcNo; the captions, not the field names, say
    // what the customer record holds here.
    musMarka_->setText(c.lakabi);
    musPlaka_->setText(c.tcNo);
    musCep_->setText(c.cep);
    sasiNo_->setText(c.sasiNo);
    sikayet_->setPlainText(order_.sikayet);
    km_->setText(order_.km);
    emirNo_->setText(order_.emirNo);
    // A missing date leaves the box empty instead of showing an invalid one.
    tarih_->setText(order_.tarih.isValid() ? formatDate(order_.tarih.date()) : QString());
    teslim_->setText(order_.teslimTarihi.isValid() ? formatDate(order_.teslimTarihi) : QString());
    personel_->setText(order_.ilgiliPersonel);
    // Ends an edit left from the order shown before; otherwise the next save would go out with the
    // key of a line of that order. It comes before the lines are read because only order_ and the
    // emptied boxes count from now on.
    leaveLineEdit();
    boxes_->empty();
    boxes_->setNames(names);
    reloadLines();
    refreshTotal();
    boxes_->focusBarcode();
    return true;
}

// Returns Rejected without showing anything when the order can't be loaded; otherwise it returns
// when the dialog is closed.
int Tfrmisemirleridetay::open(qint64 kimlik)
{
    if (!load(kimlik)) return QDialog::Rejected;
    return app_.platform().modal.exec(*this);
}

void Tfrmisemirleridetay::reloadLines()
{
    std::vector<LineItem> lines;
    if (!run([&] { lines = lines_.store().lines(order_.kimlik); })) return;
    model_->setLines(std::move(lines));
    // The selection goes to the last line, row 3 of four. An empty order has no row to select.
    if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(model_->rowCount() - 1, 0));
}

// The total comes from the store and not from the rows in the grid. If it can't be read, the
// amount shown before stays.
void Tfrmisemirleridetay::refreshTotal()
{
    Money total;
    if (run([&] { total = lines_.store().total(order_.kimlik); })) toplam_->setText(total.format());
}

void Tfrmisemirleridetay::leaveLineEdit()
{
    editing_ = 0;
    kaydet_->setText(addCaption);
}

// Null when no line is selected, which callers must test. The line belongs to the model, so the
// pointer must not be used after reloadLines() has replaced the lines.
const LineItem* Tfrmisemirleridetay::currentLine() const
{
    return model_->lineAt(grid_->currentIndex().row());
}

void Tfrmisemirleridetay::saveLine()
{
    if (order_.kimlik == 0) return;
    using R = WorkOrderLines::Result;
    R result = R::Gone;
    const LineItemInput input = boxes_->input();
    if (!run([&] { result = lines_.save(order_.kimlik, editing_, input); })) return;
    switch (result) {
    case R::QuantityMissing:
    case R::QuantityInvalid:
        boxes_->focusQuantity();
        return;
    case R::NameMissing:
        boxes_->focusName();
        return;
    case R::PriceInvalid:
        boxes_->focusPrice();
        return;
    case R::AmountInvalid:
        boxes_->focusAmount();
        return;
    case R::Written:
    // Gone is handled like Written: the edit ends, the boxes are emptied and the lines are read
    // again, so the grid shows what is stored.
    case R::Gone:
        break;
    }
    leaveLineEdit();
    reloadLines();
    refreshTotal();
    boxes_->empty();
    boxes_->focusBarcode();
}

void Tfrmisemirleridetay::editLine()
{
    const LineItem* line = currentLine();
    if (!line) return;
    // Nothing is written yet. The key kept here turns the next saveLine() into an update of this
    // line.
    editing_ = line->kimlik;
    kaydet_->setText(QStringLiteral("Güncelle"));
    boxes_->fill(*line);
    boxes_->focusName();
}

void Tfrmisemirleridetay::deleteLine()
{
    const LineItem* line = currentLine();
    if (!line) return;
    // Copied, because the line itself must not be relied on once the model's lines change.
    const qint64 kimlik = line->kimlik;
    bool deleted = false;
    run([&] { deleted = lines_.remove(kimlik); });
    if (deleted) {
        // Ends the edit only when the deleted line is the one being edited, as its key can't be
        // saved to any more. An edit of another line goes on.
        if (kimlik == editing_) leaveLineEdit();
        reloadLines();
    }
    refreshTotal();
}

void Tfrmisemirleridetay::deleteAll()
{
    if (model_->rowCount() == 0) return;
    bool deleted = false;
    // Stays as it is when the removal failed or removeAll() reports that nothing was deleted; an
    // edit in progress then continues.
    if (!run([&] { deleted = lines_.removeAll(order_.kimlik); }) || !deleted) return;
    leaveLineEdit();
    reloadLines();
    refreshTotal();
}

void Tfrmisemirleridetay::post()
{
    if (order_.kimlik == 0) return;
    // Hands over the order as load() read it; the lines in the grid are not passed along.
    run([&] { posting_.post(order_); });
}

// With the box ticked, 18 in the spin box and "Dahildir" chosen, this gives true, 18, true. The
// rate and the choice are filled in even when the box is unticked, so the first value has to be
// checked.
TaxNote Tfrmisemirleridetay::taxNote() const
{
    return TaxNote {kdv_->isChecked(), yuzde_->value(), kdvChoice_->currentIndex() == 0};
}

report::PreviewWindow& Tfrmisemirleridetay::preview()
{
    if (!preview_) {
        preview_ = new report::PreviewWindow(app_.platform(), this);
        preview_->setObjectName(QStringLiteral("frxisemri"));
        preview_->setWindowModality(Qt::ApplicationModal);
    }
    return *preview_;
}

void Tfrmisemirleridetay::print()
{
    if (order_.kimlik == 0) return;
    // The whole job runs guarded, so a failed read ends it before the preview opens. Customer,
    // settings and lines are read afresh, while the order is the copy from load().
    run([&] {
        const report::CompanyInfo company = readCompany(app_.db());
        WorkOrderPrintout p;
        p.order = order_;
        p.customer = CustomerStore(app_.db()).read(order_.musid).value_or(CustomerRecord {});
        p.tax = taxNote();
        p.footerNote = AppSettings(app_.db()).workOrderNote();
        p.logo = report::loadLogo(company, app_.programDir());
        const std::vector<LineItem> lines = lines_.store().lines(order_.kimlik);
        // An order without lines prints as the blank form to be filled in by hand.
        preview().preview(workOrderForm(p, company, lines.empty()), workOrderFormRows(lines));
        preview().showMaximized();
    });
}

void Tfrmisemirleridetay::editReportNote()
{
    if (!noteWindow_) {
        noteWindow_ = new Tfrmaciklamaayarla(app_);
        // Setting the parent alone would clear the window flags and embed the dialog in this one;
        // passing its own flags keeps it a separate window. From here on this window owns it.
        noteWindow_->setParent(this, noteWindow_->windowFlags());
    }
    app_.platform().modal.exec(*noteWindow_);
}

void Tfrmisemirleridetay::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) boxes_->focusBarcode();
}

void Tfrmisemirleridetay::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Minimising also hides the window, but must not throw away a half typed line.
    if (event->spontaneous()) return;
    leaveLineEdit();
    boxes_->empty();
    model_->setLines({});
}

} // namespace kv

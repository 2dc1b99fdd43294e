/*
 * Shows one supplier's ledger and turns buttons and menu entries into calls on ledger_ or on the
 * callbacks in windows_. A picked supplier arrives in supplierPicked and goes to ledger_.choose.
 * The display is not redrawn by the actions themselves: showLedger runs as the ledger's change
 * listener and refreshes grid, supplier boxes and totals together. Ledger actions mostly go
 * through run, which reports through the application's message service. The callbacks may be set
 * after construction, and updateEnabled then matches the controls to them.
 */
#include "suppliers/windows/Tfrmtedarikcidefteri.h"

#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "core/ui/Controls.h"
#include "core/ui/EntryKeys.h"
#include "core/ui/RecordGrid.h"
#include "suppliers/book/LedgerModel.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kv {

namespace { } // namespace

// The model is built on ledger_, so ledger_ has to stay declared before model_ in the class.
Tfrmtedarikcidefteri::Tfrmtedarikcidefteri(AppContext& app, QWidget* parent)
        : QDialog(parent), app_(app), ledger_(app.db(), app.platform().messages), model_(new LedgerModel(ledger_, this))
{
    setObjectName(QStringLiteral("Tfrmtedarikcidefteri"));
    setWindowTitle(QStringLiteral("Tedarikçi Defteri"));
    setWindowFlags(Qt::Window | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(1000, 640);

    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    // Each call also appends the button to the row, so the order of the calls below is the order
    // on screen.
    const auto button = [this, buttons](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumHeight(36);
        buttons->addWidget(b);
        return b;
    };
    btnFinder_ = button("spbtn_tedarikcibul", QStringLiteral("Tedarikçi Bul"));
    btnDebt_ = button("spbtn_borcekle", QStringLiteral("Borç Ekle"));
    btnPayment_ = button("spbtn_odemeekle", QStringLiteral("Ödeme Ekle"));
    QPushButton* btnDelete = button("spbtn_sil", QStringLiteral("Seçili Kaydı Sil"));
    btnPrint_ = button("spbtn_yazdir", QStringLiteral("Yazdır"));
    QPushButton* btnClose = button("spbtn_kapat", QStringLiteral("Kapat"));
    buttons->addStretch(1);
    layout->addLayout(buttons);

    auto* supplier = new QHBoxLayout;
    edtFirma_ = readOnlyBox(this, "edt_firma");
    edtSektoru_ = readOnlyBox(this, "edt_sektoru");
    edtTelefon_ = readOnlyBox(this, "edt_telefon");
    for (const auto& [caption, box] :
         {std::pair {QStringLiteral("Tedarikçi Firma"), edtFirma_}, std::pair {QStringLiteral("Sektörü"), edtSektoru_},
          std::pair {QStringLiteral("Telefonu"), edtTelefon_}}) {
        supplier->addWidget(new QLabel(caption, this));
        // The firm box gets stretch 2 and the others 1, so it takes about half of the width shared
        // by the three boxes.
        supplier->addWidget(box, box == edtFirma_ ? 2 : 1);
    }
    layout->addLayout(supplier);

    grid_ = new QTableView(this);
    setUpRecordGrid(grid_, model_);
    grid_->horizontalHeader()->setSectionsClickable(false);
    // LedgerModel::widths needs one entry for each column, as it is indexed up to ColumnCount.
    for (int c = 0; c < LedgerModel::ColumnCount; ++c) grid_->setColumnWidth(c, LedgerModel::widths[c]);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(grid_, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Kayıt Türü"), this));
    cmbKayitTuru_ = new QComboBox(this);
    cmbKayitTuru_->setObjectName(QStringLiteral("cmbox_kayitturu"));
    // Filled before the signal is connected below, since the first item added changes the current
    // index and would already set a filter.
    cmbKayitTuru_->addItems(SupplierLedger::filterTexts());
    bottom->addWidget(cmbKayitTuru_);
    bottom->addStretch(1);
    bottom->addWidget(new QLabel(QStringLiteral("Toplam"), this));
    edtToplamBorc_ = readOnlyBox(this, "edt_toplamborc", BoxAlign::Right);
    edtToplamOdeme_ = readOnlyBox(this, "edt_toplamodeme", BoxAlign::Right);
    edtBakiye_ = readOnlyBox(this, "edt_bakiye", BoxAlign::Right);
    for (QLineEdit* box : {edtToplamBorc_, edtToplamOdeme_, edtBakiye_}) {
        box->setFixedWidth(140);
        bottom->addWidget(box);
    }
    layout->addLayout(bottom);

    buildMenu();
    // The lambdas read windows_ at the moment of the click, so setWindows may come later. Calling
    // an empty std::function throws, which is why updateEnabled disables the button for a missing
    // callback.
    connect(btnFinder_, &QPushButton::clicked, this, [this] { windows_.finder(); });
    connect(btnDebt_, &QPushButton::clicked, this, [this] { windows_.debtEntry(); });
    connect(btnPayment_, &QPushButton::clicked, this, [this] { windows_.paymentEntry(); });
    connect(btnDelete, &QPushButton::clicked, this, &Tfrmtedarikcidefteri::deleteEntry);
    connect(btnPrint_, &QPushButton::clicked, this, &Tfrmtedarikcidefteri::print);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    // The combo index is cast straight to LedgerFilter, so the texts from filterTexts must stand
    // in the order of the enum's values. Reordering one without the other would apply the wrong
    // filter.
    connect(cmbKayitTuru_, &QComboBox::currentIndexChanged, this,
            [this](int index) { run([this, index] { ledger_.setFilter(static_cast<LedgerFilter>(index)); }); });
    (new EntryKeys(this))->setMovesFocus(false, false).on(Qt::Key_Escape, [this] { close(); });
    // Set once the grid and the boxes exist, because showLedger writes to them.
    ledger_.setChangedListener([this] { showLedger(); });
    updateEnabled();
}

Tfrmtedarikcidefteri::~Tfrmtedarikcidefteri()
{
    // ledger_ is destroyed only after this body. Dropping the listener first keeps it from calling
    // showLedger on a window that is being taken down.
    ledger_.setChangedListener({});
}

// Needs grid_ to exist for the context menu signal, and must run before updateEnabled, which uses
// the actions created here.
void Tfrmtedarikcidefteri::buildMenu()
{
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("pm_grid"));
    QMenu* add = menu_->addMenu(QStringLiteral("Ekle"));
    add->setObjectName(QStringLiteral("mn_ekle"));
    actDebt_ = action(this, "mn_borcekle", QStringLiteral("Borç Ekle"));
    actPayment_ = action(this, "mn_odemeekle", QStringLiteral("Ödeme Ekle"));
    add->addActions({actDebt_, actPayment_});
    QAction* remove = action(this, "mn_sil", QStringLiteral("Sil"));
    actCorrect_ = action(this, "mn_duzelt", QStringLiteral("Düzelt"));
    QAction* removeAll = action(this, "mn_tumunusil", QStringLiteral("Tümünü Sil - Dikkat"));
    menu_->addActions({remove, actCorrect_, removeAll});
    connect(actDebt_, &QAction::triggered, this, [this] { windows_.debtEntry(); });
    connect(actPayment_, &QAction::triggered, this, [this] { windows_.paymentEntry(); });
    connect(remove, &QAction::triggered, this, &Tfrmtedarikcidefteri::deleteEntry);
    connect(actCorrect_, &QAction::triggered, this, &Tfrmtedarikcidefteri::correctEntry);
    connect(removeAll, &QAction::triggered, this, &Tfrmtedarikcidefteri::deleteAll);
    // For a scroll area such as the table, the position is given in viewport coordinates. Mapping
    // it from the grid itself would shift the menu by the headers.
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { menu_->popup(grid_->viewport()->mapToGlobal(pos)); });
}

void Tfrmtedarikcidefteri::setWindows(SupplierBookWindows windows)
{
    windows_ = std::move(windows);
    updateEnabled();
}

void Tfrmtedarikcidefteri::updateEnabled()
{
    btnFinder_->setEnabled(static_cast<bool>(windows_.finder));
    btnDebt_->setEnabled(static_cast<bool>(windows_.debtEntry));
    actDebt_->setEnabled(static_cast<bool>(windows_.debtEntry));
    btnPayment_->setEnabled(static_cast<bool>(windows_.paymentEntry));
    actPayment_->setEnabled(static_cast<bool>(windows_.paymentEntry));
    // Whether the entry is a debt or a payment is known only once it is clicked, so both
    // correction windows must be present.
    actCorrect_->setEnabled(windows_.debtCorrection && windows_.paymentCorrection);
    btnPrint_->setEnabled(static_cast<bool>(windows_.statement));
}

// Drops the result of guarded, because its callers here have nothing left to do after the action.
// A caller with a following step would have to check for failure itself.
void Tfrmtedarikcidefteri::run(const std::function<void()>& action)
{
    guarded(app_.platform().messages, action);
}

qint64 Tfrmtedarikcidefteri::currentKimlik() const
{
    // Without a current entry row() is -1, so kimlikAt has to accept that value.
    return model_->kimlikAt(grid_->currentIndex().row());
}

void Tfrmtedarikcidefteri::showEvent(QShowEvent* event)
{
    // Every showing starts empty and waits for the finder's handover.
    ledger_.close();
    QDialog::showEvent(event);
}

void Tfrmtedarikcidefteri::supplierPicked(qint64 kimlik)
{
    run([this, kimlik] { ledger_.choose(kimlik); });
}

// Redraws everything from the ledger's present state. With no supplier, s is null and all six
// boxes are emptied, so totals appear only beside a supplier.
void Tfrmtedarikcidefteri::showLedger()
{
    model_->reload();
    if (model_->rowCount() > 0) {
        // Selects the last entry: with 5 rows this is row 4. An earlier selection is not restored,
        // so after a change the user is back at the end of the list.
        grid_->selectRow(model_->rowCount() - 1);
        grid_->scrollToBottom();
    }
    const SupplierRecord* s = ledger_.supplier();
    edtFirma_->setText(s ? s->adi : QString());
    edtSektoru_->setText(s ? s->sektoru : QString());
    edtTelefon_->setText(s ? s->telefon : QString());
    const LedgerTotals& t = ledger_.totals();
    edtToplamBorc_->setText(s ? t.borc.format() : QString());
    edtToplamOdeme_->setText(s ? t.odeme.format() : QString());
    edtBakiye_->setText(s ? t.bakiye().format() : QString());
}

// Checks the callbacks again because the method is public and can be called without the menu. When
// startCorrection returns no entry, no window opens.
void Tfrmtedarikcidefteri::correctEntry()
{
    if (!windows_.debtCorrection || !windows_.paymentCorrection) return;
    const std::optional<SupplierEntry> entry = ledger_.startCorrection(currentKimlik());
    if (!entry) return;
    if (entry->isDebt())
        windows_.debtCorrection(*entry);
    else
        windows_.paymentCorrection(*entry);
}

// Passes on the current key, which is 0 when no entry is selected.
void Tfrmtedarikcidefteri::deleteEntry()
{
    run([this] { ledger_.deleteEntry(currentKimlik()); });
}

void Tfrmtedarikcidefteri::deleteAll()
{
    run([this] { ledger_.deleteAll(); });
}

void Tfrmtedarikcidefteri::print()
{
    if (!windows_.statement) return;
    // Checked after the callback, so the hint to pick a supplier appears only when there is a
    // statement window to open.
    if (!ledger_.hasSupplier()) {
        app_.platform().messages.info(
                QStringLiteral("Önce \"Tedarikçi Bul\" butonuna tıklayarak bir tedarikçi seçiniz."),
                QStringLiteral("Tedarikçi Seç"));
        return;
    }
    windows_.statement();
}

} // namespace kv

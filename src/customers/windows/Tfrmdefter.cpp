/*
 * Shows one customer's account book: a panel of customer details, a grid of account rows and the
 * totals under it. The AccountBook member holds the data, and its changed listener leads to
 * showBook(), which refreshes grid, totals and enabled states, while fillPanel() copies the
 * customer's own fields. Work that belongs to other windows goes out through the callbacks given
 * to setWindows(), and an empty callback turns off the buttons and menu entries that depend on it.
 * Showing starts from an empty book unless execKeepingCustomer() opened the window, and closing it
 * closes the book before the owner is told.
 */
#include "customers/windows/Tfrmdefter.h"

#include "base/format/RunFormats.h"
#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "core/ui/ButtonStyle.h"
#include "core/ui/Controls.h"
#include "core/ui/EntryKeys.h"
#include "core/ui/RecordGrid.h"
#include "core/ui/TypingFilters.h"
#include "customers/accountbook/AccountRowsModel.h"
#include "customers/accountbook/MarginSettings.h"
#include "customers/windows/TfrmProgresBar.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

namespace kv {

namespace {

// The grid deletes its current row with the Delete key, as the menu's "Sil" does.
class AccountGrid : public QTableView {
public:
    using QTableView::QTableView;
    // May stay empty; the Delete key then falls through to the table view's own handling.
    std::function<void()> onDelete;

protected:
    // Takes Delete only without modifiers, so Shift+Delete or Ctrl+Delete goes on to QTableView. A
    // Delete from the numeric keypad carries Qt::KeypadModifier and goes the same way.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier && onDelete) {
            onDelete();
            return;
        }
        QTableView::keyPressEvent(event);
    }
};

// Builds a multi-line box of fixed height. Tab moves on to the next box instead of typing a tab
// character, which keeps the panel usable from the keyboard.
QPlainTextEdit* memo(QWidget* parent, const char* name, bool readOnly)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(readOnly);
    box->setTabChangesFocus(true);
    box->setFixedHeight(48);
    return box;
}

} // namespace

// The order of the steps matters. buildMenus() connects to grid_ and wireKeys() copies the button
// pointers, so both must come after those widgets exist. empty() comes last because it writes to
// the panel, and the listener set just before it reaches the grid, the totals and the menu
// actions.
Tfrmdefter::Tfrmdefter(AppContext& app, QWidget* parent)
        : QDialog(parent), app_(app), book_(app.db(), app.platform().messages), progress_(new TfrmProgresBar(this)),
          model_(new AccountRowsModel(book_, this)), upper_(new TurkishUpperFilter(this))
{
    setObjectName(QStringLiteral("Tfrmdefter"));
    setWindowTitle(QStringLiteral("Hesap Defteri"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1100, 720);
    book_.setProgress(progress_);

    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumHeight(44);
        // A click must not take the focus away from the grid or from a memo that is being edited.
        b->setFocusPolicy(Qt::NoFocus);
        styleCaptionButton(b, Qt::red);
        buttons->addWidget(b);
        return b;
    };
    btnFinder_ = button("SpeedButton1", QStringLiteral("F1-Müşteri Bul"));
    btnDebt_ = button("SpeedButton2", QStringLiteral("F2-Borç Ekle"));
    btnCollection_ = button("SpeedButton3", QStringLiteral("F3-Tahsilat"));
    btnDetail_ = button("SpeedButton6", QStringLiteral("F4-İşlem Detayı"));
    btnPrint_ = button("SpeedButton5", QStringLiteral("F8-Yazdır"));
    btnClose_ = button("SpeedButton4", QStringLiteral("ESC-Kapat"));
    layout->addLayout(buttons);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnl_musteri"));
    buildPanel(panel);
    layout->addWidget(panel);

    auto* grid = new AccountGrid(this);
    // Same call as the menu's "Sil", made through run() so that both ways of deleting are handled
    // alike.
    grid->onDelete = [this] { run([this] { book_.deleteRow(currentSirano()); }); };
    grid_ = grid;
    setUpRecordGrid(grid_, model_);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(grid_, 1);

    auto* totals = new QHBoxLayout;
    totals->addStretch(1);
    auto* caption = new QLabel(QStringLiteral("Toplam"), this);
    caption->setObjectName(QStringLiteral("lbl_toplam"));
    totals->addWidget(caption);
    edtToplamBorc_ = readOnlyBox(this, "edt_toplamborc", BoxAlign::Right);
    edtToplamTahsilat_ = readOnlyBox(this, "edt_toplamtahsilat", BoxAlign::Right);
    edtToplamBakiye_ = readOnlyBox(this, "edt_toplambakiye", BoxAlign::Right);
    for (QLineEdit* box : {edtToplamBorc_, edtToplamTahsilat_, edtToplamBakiye_}) {
        box->setStyleSheet(QStringLiteral("QLineEdit { color: navy; font-weight: bold; }"));
        box->setFixedWidth(150);
        totals->addWidget(box);
    }
    layout->addLayout(totals);

    buildMenus();
    wireKeys();

    connect(btnFinder_, &QPushButton::clicked, this, [this] { windows_.finder(); });
    connect(btnDebt_, &QPushButton::clicked, this, [this] { pressF2(); });
    connect(btnCollection_, &QPushButton::clicked, this, [this] { pressF3(); });
    connect(btnDetail_, &QPushButton::clicked, this, [this] { pressF4(); });
    connect(btnPrint_, &QPushButton::clicked, this, [this] { pressF8(); });
    connect(btnClose_, &QPushButton::clicked, this, &QDialog::close);
    // Sorting moves rows to other positions, so the current row is remembered by its sirano and
    // not by its index. If it stood at row 2 and sorting puts it at row 7, rowOf() gives 7 and the
    // same entry stays selected. sirano must be read before the sort.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (!book_.hasCustomer()) return;
        const qint64 current = currentSirano();
        model_->sortByColumn(column);
        grid_->selectRow(model_->rowOf(current));
    });
    // The detail action depends on the kind of the current row, so it is judged again at each
    // change of row. A view gets a new selection model when a model is set on it, so this
    // connection has to follow setUpRecordGrid().
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { updateEnabled(); });
    book_.setChangedListener([this] { showBook(); });
    empty();
}

// The listener captures this and writes to the widgets. Clearing it first keeps a notification
// sent while the members are being destroyed from reaching a half-destroyed window.
Tfrmdefter::~Tfrmdefter()
{
    book_.setChangedListener({});
}

// Creates the customer boxes and lays them out in a grid of caption and box pairs. Only mmFirma_
// and mmAciklama_ accept typing; the other boxes are read-only and are filled by fillPanel(), or
// by showBook() for the balance.
void Tfrmdefter::buildPanel(QWidget* panel)
{
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    edtAdi_ = readOnlyBox(panel, "edt_adi");
    edtSoyadi_ = readOnlyBox(panel, "edt_soyadi");
    mmFirma_ = memo(panel, "mm_firma", false);
    edtMarka_ = readOnlyBox(panel, "edt_marka");
    edtModel_ = readOnlyBox(panel, "edt_model");
    edtCep_ = readOnlyBox(panel, "edt_cep");
    edtIlkKm_ = readOnlyBox(panel, "edt_ilkkm");
    edtPlaka_ = readOnlyBox(panel, "edt_plaka");
    edtMotorNo_ = readOnlyBox(panel, "edt_motorno");
    edtSasiNo_ = readOnlyBox(panel, "edt_sasino");
    edtVergiNo_ = readOnlyBox(panel, "edt_vergino");
    edtVergiDairesi_ = readOnlyBox(panel, "edt_vergidairesi");
    mmAdres_ = memo(panel, "mm_adres", true);
    mmAciklama_ = memo(panel, "mm_aciklama", false);
    edtBakiye_ = readOnlyBox(panel, "edt_bakiye", BoxAlign::Right);
    dtpBakim_ = new QDateEdit(panel);
    dtpBakim_->setObjectName(QStringLiteral("dtp_bakimtarihi"));
    dtpBakim_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dtpBakim_->setReadOnly(true);
    dtpBakim_->setButtonSymbols(QAbstractSpinBox::NoButtons);

    // Two columns of caption and box, top to bottom.
    const std::pair<const char*, QWidget*> columns[2][8] = {{{"Adı", edtAdi_},
                                                             {"Soyadı", edtSoyadi_},
                                                             {"Firma", mmFirma_},
                                                             {"Marka", edtMarka_},
                                                             {"Model", edtModel_},
                                                             {"Cep", edtCep_},
                                                             {"İlk Km", edtIlkKm_},
                                                             {"Plaka", edtPlaka_}},
                                                            {{"Motor No", edtMotorNo_},
                                                             {"Şasi No", edtSasiNo_},
                                                             {"Vergi No", edtVergiNo_},
                                                             {"Vergi D.", edtVergiDairesi_},
                                                             {"Adres", mmAdres_},
                                                             {"Açıklama", mmAciklama_},
                                                             {"Bakiye", edtBakiye_},
                                                             {"Sonraki Bakım", dtpBakim_}}};
    // A row is as tall as its tallest box, a memo on one side: every caption and box keeps
    // to the row's top, and a caption is as tall as a one-line box, so that its text stands
    // level with the box's text (a memo's first line included).
    const int lineHeight = edtAdi_->sizeHint().height();
    // Column c of the table takes grid columns 2c and 2c+1. "Bakiye" is at c = 1, r = 6, so its
    // caption goes to column 2 and its box to column 3 of row 6. The loop bounds must match the
    // table's dimensions.
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 8; ++r) {
            auto* label = new QLabel(QString::fromUtf8(columns[c][r].first), panel);
            label->setBuddy(columns[c][r].second);
            label->setFixedHeight(lineHeight);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            grid->addWidget(label, r, c * 2, Qt::AlignTop);
            grid->addWidget(columns[c][r].second, r, c * 2 + 1, Qt::AlignTop);
            // This caption is kept because fillPanel() hides it together with the date box when
            // there is no valid date.
            if (columns[c][r].second == dtpBakim_) lblBakim_ = label;
        }
    lblBakim_->setObjectName(QStringLiteral("lbl_sonrakibakim"));

    // The remaining count keeps its room while hidden, so that showing it does not narrow
    // the boxes of the right column.
    lblRemaining_ = new QLabel(QStringLiteral("Kalan Karakter : %1").arg(AccountBook::noteLimit), panel);
    lblRemaining_->setObjectName(QStringLiteral("lbl_kalankarakter"));
    lblRemaining_->setFixedHeight(lineHeight);
    lblRemaining_->setMinimumWidth(lblRemaining_->sizeHint().width());
    QSizePolicy keepRoom = lblRemaining_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    lblRemaining_->setSizePolicy(keepRoom);
    // Row 5 is the row of "Açıklama", whose box is in column 3, so the count stands just to the
    // right of it.
    grid->addWidget(lblRemaining_, 5, 4, Qt::AlignTop);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // The two editable memos share the upper-case filter, the focus watch in eventFilter() and the
    // note menu. noteMenu_ is created later, in buildMenus(); that works because the lambda reads
    // the member only when the menu is asked for.
    for (QPlainTextEdit* m : {mmFirma_, mmAciklama_}) {
        upper_->installOn(m);
        m->installEventFilter(this);
        m->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m, &QPlainTextEdit::textChanged, this, [this] { updateRemaining(); });
        connect(m, &QWidget::customContextMenuRequested, this,
                [this, m](const QPoint& pos) { noteMenu_->popup(m->mapToGlobal(pos)); });
    }
}

// Builds the three context menus: for the grid, for the editable memos and for the window itself.
// grid_ must already exist, and the actions made here must exist before updateEnabled() first
// runs.
void Tfrmdefter::buildMenus()
{
    gridMenu_ = new QMenu(this);
    gridMenu_->setObjectName(QStringLiteral("pm_grid"));
    QMenu* add = gridMenu_->addMenu(QStringLiteral("Ekle"));
    add->setObjectName(QStringLiteral("mn_ekle"));
    actDebt_ = action(this, "mn_borcekle", QStringLiteral("Borç Ekle"));
    actCollection_ = action(this, "mn_tahsilatekle", QStringLiteral("Tahsilat Ekle"));
    add->addAction(actDebt_);
    add->addAction(actCollection_);
    actDelete_ = action(this, "mn_sil", QStringLiteral("Sil"));
    actCorrect_ = action(this, "mn_duzelt", QStringLiteral("Düzelt"));
    actDeleteAll_ = action(this, "mn_tumunusil", QStringLiteral("Tümünü Sil"));
    actDetail_ = action(this, "mn_islemdetay", QStringLiteral("İşlem Detayını Gir-Yazdır"));
    gridMenu_->addActions({actDelete_, actCorrect_, actDeleteAll_, actDetail_});
    connect(actDebt_, &QAction::triggered, this, [this] { windows_.debtEntry(); });
    connect(actCollection_, &QAction::triggered, this, [this] { windows_.collectionEntry(); });
    connect(actDelete_, &QAction::triggered, this, [this] { run([this] { book_.deleteRow(currentSirano()); }); });
    connect(actCorrect_, &QAction::triggered, this, [this] { correctRow(); });
    connect(actDeleteAll_, &QAction::triggered, this, [this] { run([this] { book_.deleteAll(); }); });
    connect(actDetail_, &QAction::triggered, this, [this] { pressF4(); });
    // A scroll area reports the position in coordinates of its viewport, so the viewport does the
    // mapping. Mapping from grid_ itself would shift the menu by the height of the header.
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { gridMenu_->popup(grid_->viewport()->mapToGlobal(pos)); });

    noteMenu_ = new QMenu(this);
    noteMenu_->setObjectName(QStringLiteral("pm_aciklama"));
    QAction* save = action(this, "mn_aciklamakaydet", QStringLiteral("Açıklama Kaydet"));
    noteMenu_->addAction(save);
    connect(save, &QAction::triggered, this, [this] { run([this] { book_.saveNote(mmAciklama_->toPlainText()); }); });

    windowMenu_ = new QMenu(this);
    windowMenu_->setObjectName(QStringLiteral("pm_pencere"));
    // Each entry remembers its own margin by value. It travels as an int to askMargin(), which
    // casts it back to the enum.
    const auto margin = [this](const char* name, const QString& text, MarginSettings::Margin which) {
        QAction* a = action(this, name, text);
        connect(a, &QAction::triggered, this, [this, which] { askMargin(static_cast<int>(which)); });
        windowMenu_->addAction(a);
    };
    margin("mn_ekstreustbosluk", QStringLiteral("Ekstre Üst Boşluk Ayarla"), MarginSettings::Margin::StatementTop);
    margin("mn_ekstrealtbosluk", QStringLiteral("Ekstre Alt Boşluk Ayarla"), MarginSettings::Margin::StatementBottom);
    windowMenu_->addSeparator();
    margin("mn_detayustbosluk", QStringLiteral("İşlem Detay Üst Boşluk Ayarla"), MarginSettings::Margin::DetailTop);
    margin("mn_detayaltbosluk", QStringLiteral("İşlem Detay Alt Boşluk Ayarla"), MarginSettings::Margin::DetailBottom);
    // Serves right-clicks that no child widget handles itself; the grid and the editable memos
    // have menus of their own.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { windowMenu_->popup(mapToGlobal(pos)); });
}

// The function keys go through the buttons, so a key does nothing while its button is disabled and
// otherwise runs the same code as a click. The button pointers are copied into the handlers here,
// so the buttons must be created first.
void Tfrmdefter::wireKeys()
{
    const auto press = [](QPushButton* b) {
        return [b] {
            if (b->isEnabled()) b->click();
        };
    };
    (new EntryKeys(this))
            ->setMovesFocus(false, false)
            .on(Qt::Key_F1, press(btnFinder_))
            .on(Qt::Key_F2, press(btnDebt_))
            .on(Qt::Key_F3, press(btnCollection_))
            .on(Qt::Key_F8, press(btnPrint_))
            .on(Qt::Key_Escape, [this] { close(); });
}

// Replaces the whole set of callbacks at once, then refreshes the enabled states. Leaving
// debtEntry empty, for example, disables both btnDebt_ and the "Borç Ekle" action. Changing
// windows_ without updateEnabled() would leave a control enabled with nothing to call.
void Tfrmdefter::setWindows(AccountBookWindows windows)
{
    windows_ = std::move(windows);
    updateEnabled();
}

// The progress window is a child of this dialog, so the reference must not be used after the
// dialog is gone.
RecomputeProgress& Tfrmdefter::progress()
{
    return *progress_;
}

// Without a current row the index is invalid and its row() is -1, so siranoAt() is asked for row
// -1 and its answer is passed on to the book.
qint64 Tfrmdefter::currentSirano() const
{
    return model_->siranoAt(grid_->currentIndex().row());
}

// Opens the window with the customer already loaded in the book. The flag makes showEvent() skip
// empty(), which would otherwise close the book just as the window appears. Returns the dialog's
// result once it is closed.
int Tfrmdefter::execKeepingCustomer()
{
    keepOnShow_ = true;
    const int result = app_.platform().modal.exec(*this);
    keepOnShow_ = false; // when already open, showing did not use it
    return result;
}

// The common way to guarded() for deleting, saving the note, setting margins and loading a
// customer, with the application's message service supplied in one place.
void Tfrmdefter::run(const std::function<void()>& action)
{
    guarded(app_.platform().messages, action);
}

// load() returns false for a customer it cannot find, and the user is then warned. The panel is
// filled outside the guarded action, so it follows whatever customer the book holds afterwards.
// Grid and totals are not touched here; they are refreshed by showBook().
void Tfrmdefter::customerPicked(qint64 sirano)
{
    run([this, sirano] {
        if (!book_.load(sirano))
            app_.platform().messages.warning(QStringLiteral("Seçilen müşteri bulunamadı."), QStringLiteral("Uyarı"));
    });
    fillPanel();
}

void Tfrmdefter::showEvent(QShowEvent* event)
{
    // The program already formats numbers with "," and "." whatever the machine's
    // settings, so showing has nothing to switch.
    if (!keepOnShow_) empty();
    // The flag counts for one showing only, so the next ordinary one starts with an empty book
    // again.
    keepOnShow_ = false;
    QDialog::showEvent(event);
}

// A hide that comes from the program ends the work with this customer. The book is closed and the
// panel refilled before onClosed_ runs, so the callback finds the window already finished with the
// customer.
void Tfrmdefter::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous()) return; // minimised, not closed
    book_.close();
    fillPanel();
    if (onClosed_) onClosed_();
}

// Brings up the remaining count when an editable memo gets the focus; it then stays visible until
// empty() hides it. The event is only observed and goes on to the base class, so the memo still
// receives its focus.
bool Tfrmdefter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == mmAciklama_ || watched == mmFirma_)) {
        updateRemaining();
        lblRemaining_->show();
    }
    return QDialog::eventFilter(watched, event);
}

// The book has to be closed first, because fillPanel() shows whatever customer it still holds.
void Tfrmdefter::empty()
{
    book_.close();
    fillPanel();
    lblRemaining_->hide();
}

// Without a customer, a default-constructed record stands in, so one path both fills and blanks
// the boxes. Several boxes show a field with a different name: Model takes telefon, İlk Km fax,
// Motor No email, Plaka tcNo and Marka lakabi. Code that reads or writes these fields must keep
// the same pairs. The balance is not set here but in showBook().
void Tfrmdefter::fillPanel()
{
    const AccountCustomer* c = book_.customer();
    const AccountCustomer none;
    const AccountCustomer& shown = c ? *c : none;
    edtAdi_->setText(shown.adi);
    edtSoyadi_->setText(shown.soyadi);
    edtModel_->setText(shown.telefon);
    edtCep_->setText(shown.cep);
    edtIlkKm_->setText(shown.fax);
    edtMotorNo_->setText(shown.email);
    edtVergiNo_->setText(shown.vergiNo);
    edtVergiDairesi_->setText(shown.vergiDairesi);
    mmFirma_->setPlainText(shown.firma);
    mmAdres_->setPlainText(shown.adres);
    mmAciklama_->setPlainText(shown.aciklama);
    edtPlaka_->setText(shown.tcNo);
    edtMarka_->setText(shown.lakabi);
    edtSasiNo_->setText(shown.sasiNo);
    const bool bakim = shown.bakimTarihi.isValid();
    // The date box cannot show "no date", so without a valid one it keeps its old value and is
    // hidden along with its caption.
    if (bakim) dtpBakim_->setDate(shown.bakimTarihi);
    lblBakim_->setVisible(bakim);
    dtpBakim_->setVisible(bakim);
}

// Runs as the book's changed listener. It reloads the model and moves to the last row, so with 5
// rows the row at index 4 becomes current and is scrolled into view. The totals are blank without
// a customer, which differs from a customer whose totals are zero.
void Tfrmdefter::showBook()
{
    model_->reload();
    if (model_->rowCount() > 0) {
        grid_->selectRow(model_->rowCount() - 1);
        grid_->scrollToBottom();
    }
    const bool loaded = book_.hasCustomer();
    const AccountTotals& t = book_.totals();
    edtToplamBorc_->setText(loaded ? t.borc.format() : QString());
    edtToplamTahsilat_->setText(loaded ? t.tahsilat.format() : QString());
    edtToplamBakiye_->setText(loaded ? t.bakiye().format() : QString());
    edtBakiye_->setText(loaded ? t.bakiye().format() : QString());
    // Called explicitly because an empty grid selects no row, and the selection signal alone would
    // then not refresh the actions.
    updateEnabled();
}

// Counts the text of mmAciklama_ in UTF-16 units, as QString::size() does. The number drops below
// zero once the text is longer than noteLimit.
void Tfrmdefter::updateRemaining()
{
    lblRemaining_->setText(
            QStringLiteral("Kalan Karakter : %1").arg(AccountBook::noteLimit - mmAciklama_->toPlainText().size()));
}

// Controls follow the presence of their callbacks, not of a customer; the press methods ask the
// book about the customer themselves. Call this after a change of callbacks, rows or current row.
void Tfrmdefter::updateEnabled()
{
    btnFinder_->setEnabled(static_cast<bool>(windows_.finder));
    btnDebt_->setEnabled(static_cast<bool>(windows_.debtEntry));
    btnCollection_->setEnabled(static_cast<bool>(windows_.collectionEntry));
    btnDetail_->setEnabled(static_cast<bool>(windows_.lineItems));
    btnPrint_->setEnabled(static_cast<bool>(windows_.statement));
    actDebt_->setEnabled(static_cast<bool>(windows_.debtEntry));
    actCollection_->setEnabled(static_cast<bool>(windows_.collectionEntry));
    // Whether the row is a debt or a collection is looked at only in correctRow(), so both
    // callbacks must be there before the action is offered.
    actCorrect_->setEnabled(windows_.debtCorrection && windows_.collectionCorrection);
    // The pointer can be null when there is no current row, so it is tested before isDebt(). Line
    // items are offered for debt rows only.
    const AccountRow* current = book_.findRow(currentSirano());
    actDetail_->setEnabled(windows_.lineItems && current && current->isDebt());
}

// Stops when requireCustomer() says no. The callback itself is not tested, because btnDebt_ is
// disabled while it is empty.
void Tfrmdefter::pressF2()
{
    if (book_.requireCustomer()) windows_.debtEntry();
}

void Tfrmdefter::pressF3()
{
    if (book_.requireCustomer()) windows_.collectionEntry();
}

// Serves both the button and the menu action. The book decides whether the current row can have
// line items, and nothing opens when it returns no row. The row is held here by value, so it stays
// valid while the other window changes the book.
void Tfrmdefter::pressF4()
{
    if (const std::optional<AccountRow> row = book_.lineItemsRow(currentSirano())) windows_.lineItems(*row);
}

void Tfrmdefter::pressF8()
{
    if (book_.requireCustomer()) windows_.statement();
}

// Asks the book to start the correction first and opens a window only when it hands back a row. A
// collection goes to the collection window, any other row to the debt window.
void Tfrmdefter::correctRow()
{
    const std::optional<AccountRow> row = book_.startCorrection(currentSirano());
    if (!row) return;
    if (row->isCollection())
        windows_.collectionCorrection(*row);
    else
        windows_.debtCorrection(*row);
}

// The int must come from a MarginSettings::Margin value, as in buildMenus(), since the cast back
// does not check it. The settings object lives only for this one question.
void Tfrmdefter::askMargin(int margin)
{
    run([this, margin] {
        MarginSettings(app_.db(), app_.platform().messages).ask(static_cast<MarginSettings::Margin>(margin));
    });
}

} // namespace kv

/*
 * Runs the cash book's main window around one CashBook, which the entry and totals windows share.
 * User actions call the book through run(), and the book's changed listener leads back to
 * showBook, which refreshes the grid and figures; the handlers for filters and deletion do not
 * redraw anything themselves. Showing the window opens the book with both dates on today, hiding
 * it closes the book again. Rows are addressed by their key, not their grid position, since
 * sorting and filtering move them.
 */
#include "cash/windows/Tfrmkasa.h"

#include "base/db/LikePattern.h"
#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "cash/windows/CashEntryWindow.h"
#include "cash/windows/CashRowsModel.h"
#include "cash/windows/Tfrmtopla.h"
#include "core/ui/Controls.h"
#include "core/ui/RecordGrid.h"
#include "core/ui/TypingFilters.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kv {

namespace {

QAction* menuItem(QMenu* menu, const char* name, const QString& text)
{
    QAction* a = action(menu, name, text);
    menu->addAction(a);
    return a;
}

// A name with "ü", such as cmbox_kayittürü, needs QStringLiteral; QLatin1String would read its
// UTF-8 bytes as separate characters.
QComboBox* choiceBox(QWidget* parent, const QString& name, const QStringList& entries)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(entries);
    return c;
}

// Boxes side by side, each under its caption.
void captioned(QGridLayout* grid, int row, const QList<std::pair<QString, QWidget*>>& boxes)
{
    for (int i = 0; i < boxes.size(); ++i) {
        grid->addWidget(new QLabel(boxes[i].first, grid->parentWidget()), row, i);
        grid->addWidget(boxes[i].second, row + 1, i);
    }
}

} // namespace

// book_ is declared before model_ in the class, so it is already constructed when the model takes
// its reference.
Tfrmkasa::Tfrmkasa(AppContext& app, QWidget* parent)
        : QDialog(parent), app_(app), book_(app.db(), app.platform().messages, app.platform().clock),
          model_(new CashRowsModel(book_, this))
{
    setObjectName(QStringLiteral("Tfrmkasa"));
    setWindowTitle(QStringLiteral("Kasa Defteri"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1000, 640);

    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setMinimumHeight(36);
        buttons->addWidget(b);
        return b;
    };
    QPushButton* giren = button("btn_giren", QStringLiteral("Giren"));
    QPushButton* cikan = button("btn_cikan", QStringLiteral("Çıkan"));
    QPushButton* yazdir = button("btn_yazdir", QStringLiteral("Listeyi Yazdır"));
    QPushButton* sil = button("btn_sil", QStringLiteral("Seçili Kaydı Sil"));
    buttons->addStretch();
    layout->addLayout(buttons);

    auto* panel = new QWidget(this);
    buildFilters(panel);
    layout->addWidget(panel);

    grid_ = new QTableView(this);
    setUpRecordGrid(grid_, model_);
    grid_->horizontalHeader()->setStretchLastSection(false);
    // The description takes the spare width, so stretching the last column is turned off above.
    // The mode belongs to one section, so the grid must have its model by now.
    grid_->horizontalHeader()->setSectionResizeMode(CashRowsModel::Aciklama, QHeaderView::Stretch);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Key presses go to the focused grid, not to the dialog, so the Delete key has to be caught
    // there.
    grid_->installEventFilter(this);
    layout->addWidget(grid_, 1);

    buildMenus();

    connect(giren, &QPushButton::clicked, this, [this] { incomeWindow().execNew(); });
    connect(cikan, &QPushButton::clicked, this, [this] { expenseWindow().execNew(); });
    connect(yazdir, &QPushButton::clicked, this, [this] { totalsWindow().execTotals(); });
    connect(sil, &QPushButton::clicked, this, [this] { deleteSelected(); });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { run([this, column] { book_.sortBy(static_cast<CashColumn>(column)); }); });
    connect(grid_, &QWidget::customContextMenuRequested, this, &Tfrmkasa::openMenu);
    // Registered last because showBook uses the grid and the figure boxes, which must exist by
    // then.
    book_.setChangedListener([this] { showBook(); });
}

Tfrmkasa::~Tfrmkasa()
{
    // The listener holds this window's pointer. The book is destroyed after this body has run, and
    // a change reported in between would call into a window already being taken down.
    book_.setChangedListener({});
}

void Tfrmkasa::buildFilters(QWidget* panel)
{
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    rows->addLayout(grid);
    ilkTarih_ = datePicker(panel, "dtpilktarih");
    sonTarih_ = datePicker(panel, "dtpsontarih");
    aciklama_ = new QLineEdit(panel);
    aciklama_->setObjectName(QStringLiteral("edt_aciklama"));
    aciklama_->setMaxLength(db::searchTextLimit);
    (new TurkishUpperFilter(this))->installOn(aciklama_);
    kayitTuru_ = choiceBox(panel, QStringLiteral("cmbox_kayittürü"), CashFilter::recordTypes());
    paraTipi_ = choiceBox(panel, QStringLiteral("cmbox_paratipi"), CashFilter::moneyTypeChoices());
    captioned(grid, 0,
              {{QStringLiteral("İlk Tarih"), ilkTarih_},
               {QStringLiteral("Son Tarih"), sonTarih_},
               {QStringLiteral("Açıklama"), aciklama_},
               {QStringLiteral("Kayıt Türü"), kayitTuru_},
               {QStringLiteral("Para Tipi"), paraTipi_}});
    grid->setColumnStretch(2, 1);

    // The figures have a grid of their own, one width for all, wide enough for any
    // till's amount, so that none is stretched with the description filter above.
    auto* figures = new QGridLayout;
    rows->addLayout(figures);
    const auto figure = [panel](const char* name) {
        QLineEdit* box = readOnlyBox(panel, name, BoxAlign::Right, BoxFocus::Skipped);
        // The width is that of the sample amount in the box's own font plus 16 pixels for frame
        // and margins, so it follows the font in use.
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("-999.999.999.999,99 ₺")) + 16);
        return box;
    };
    kasa_ = figure("edt_kasa");
    girenNakit_ = figure("edt_girennakit");
    cikanNakit_ = figure("edt_cikannakit");
    kalanNakit_ = figure("edt_kalannakit");
    captioned(figures, 0,
              {{QStringLiteral("Kasa"), kasa_},
               {QStringLiteral("Günlük Giren Nakit"), girenNakit_},
               {QStringLiteral("Günlük Çıkan Nakit"), cikanNakit_},
               {QStringLiteral("Günlük Kalan Nakit"), kalanNakit_}});
    // The four boxes fill columns 0 to 3; the empty column 4 takes the remaining width and leaves
    // them at their fixed size.
    figures->setColumnStretch(4, 1);

    // Connected after all five filter boxes exist and are filled: filtersChanged reads every one
    // of them, and adding entries to an empty combo box already changes its index.
    connect(ilkTarih_, &QDateEdit::dateChanged, this, [this] { filtersChanged(); });
    connect(sonTarih_, &QDateEdit::dateChanged, this, [this] { filtersChanged(); });
    connect(aciklama_, &QLineEdit::textChanged, this, [this] { filtersChanged(); });
    connect(kayitTuru_, &QComboBox::currentIndexChanged, this, [this] { filtersChanged(); });
    connect(paraTipi_, &QComboBox::currentIndexChanged, this, [this] { filtersChanged(); });
}

void Tfrmkasa::buildMenus()
{
    rowMenu_ = new QMenu(this);
    rowMenu_->setObjectName(QStringLiteral("pm_kayit"));
    connect(menuItem(rowMenu_, "mn_sil", QStringLiteral("Seçili Kaydı Sil")), &QAction::triggered, this,
            [this] { deleteSelected(); });
    connect(menuItem(rowMenu_, "mn_tumunusil", QStringLiteral("Tüm Kayıtları Sil")), &QAction::triggered, this,
            [this] { run([this] { book_.deleteAll(); }); });
    connect(menuItem(rowMenu_, "mn_duzelt", QStringLiteral("Düzelt")), &QAction::triggered, this,
            [this] { correctSelected(); });

    tipMenu_ = new QMenu(this);
    tipMenu_->setObjectName(QStringLiteral("pm_tip"));
    const auto setType = [this](const char* name, const QString& tip) {
        // The money type is captured by value, since the action fires long after this function and
        // its arguments are gone.
        connect(menuItem(tipMenu_, name,
                         QStringLiteral("Para Tipi boş olan kayıtların hepsini %1 olarak ayarla").arg(tip)),
                &QAction::triggered, this, [this, tip] { run([this, tip] { book_.setEmptyTypes(tip); }); });
    };
    setType("mn_bosnakit", CashMovement::cash());
    setType("mn_boskart", QStringLiteral("Kart"));
}

// The window works on this window's book, so a movement saved there comes back through the same
// changed listener. Being kept as a child, it also keeps its money type between uses.
Tfrmgiren& Tfrmkasa::incomeWindow()
{
    if (!income_) income_ = new Tfrmgiren(app_, book_, this);
    return *income_;
}

Tfrmcikan& Tfrmkasa::expenseWindow()
{
    if (!expense_) expense_ = new Tfrmcikan(app_, book_, this);
    return *expense_;
}

Tfrmtopla& Tfrmkasa::totalsWindow()
{
    if (!totals_) totals_ = new Tfrmtopla(app_, book_, this);
    return *totals_;
}

// Opens the expense window directly, without showing the cash book itself, and returns the result
// of that modal showing.
int Tfrmkasa::useCheque(const QString& hesapSahibi, const QDate& kesideTarihi, Money tutar)
{
    return expenseWindow().execChequeUse(hesapSahibi, kesideTarihi, tutar);
}

qint64 Tfrmkasa::currentKimlik() const
{
    // With no current row the index is invalid and its row is -1, for which kimlikAt gives 0.
    return model_->kimlikAt(grid_->currentIndex().row());
}

void Tfrmkasa::run(const std::function<void()>& action)
{
    // The result is dropped, so a caller does not learn of a failure; code that depends on success
    // must call guarded itself.
    guarded(app_.platform().messages, action);
}

void Tfrmkasa::showEvent(QShowEvent* event)
{
    if (event->spontaneous()) { // restored, not opened
        QDialog::showEvent(event);
        return;
    }
    const QDate today = app_.platform().clock.today();
    for (QDateEdit* d : {ilkTarih_, sonTarih_}) {
        // Without the blocker each setDate could run filtersChanged on a book that is not open
        // yet. The other filter boxes are left as they were.
        const QSignalBlocker quiet(d);
        d->setDate(today);
    }
    run([this] { book_.open(); });
    QDialog::showEvent(event);
}

void Tfrmkasa::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous()) return; // minimised, not closed
    book_.close();
    // Must follow close(): showBook writes the figures only while the book is open, so this call
    // blanks them.
    showBook();
}

bool Tfrmkasa::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Delete with Shift or another modifier goes on to the grid. Returning true keeps the grid
        // from handling the plain key as well.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            deleteSelected();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Builds the whole filter anew from the boxes on every change, so typing three letters in the
// description sets it three times.
void Tfrmkasa::filtersChanged()
{
    CashFilter f;
    f.ilkTarih = ilkTarih_->date();
    f.sonTarih = sonTarih_->date();
    f.aciklama = aciklama_->text();
    f.kayitTuru = kayitTuru_->currentText();
    f.paraTipi = paraTipi_->currentText();
    run([this, &f] { book_.setFilter(f); });
}

void Tfrmkasa::showBook()
{
    // The key is read before reload(), because the model reset clears the current index. If key 42
    // moves from row 3 to row 1, row 1 is selected; if it is gone, row 0 is; an empty grid gets no
    // selection.
    const qint64 current = currentKimlik();
    model_->reload();
    // The cursor stays on its row, or goes to the first one, as a dataset's does.
    const int row = model_->rowOf(current);
    if (row >= 0 || model_->rowCount() > 0) grid_->selectRow(row >= 0 ? row : 0);
    const CashFigures& f = book_.figures();
    const bool open = book_.isOpen();
    kasa_->setText(open ? f.kasa.format() : QString());
    girenNakit_->setText(open ? f.girenNakit.format() : QString());
    cikanNakit_->setText(open ? f.cikanNakit.format() : QString());
    kalanNakit_->setText(open ? f.kalanNakit().format() : QString());
}

void Tfrmkasa::deleteSelected()
{
    const qint64 kimlik = currentKimlik();
    if (kimlik != 0) run([this, kimlik] { book_.deleteRow(kimlik); });
}

void Tfrmkasa::correctSelected()
{
    const CashMovement* row = book_.findRow(currentKimlik());
    if (!row) return;
    // A copy, since the book's rows can be replaced while the modal window is open, which would
    // leave the pointer without its row. A movement that is neither in nor out opens nothing.
    const CashMovement copy = *row;
    if (copy.isIn())
        incomeWindow().execCorrection(copy);
    else if (copy.isOut())
        expenseWindow().execCorrection(copy);
}

void Tfrmkasa::openMenu(const QPoint& pos)
{
    const QModelIndex index = grid_->indexAt(pos);
    // The menu's actions work on the current row, so the row under the mouse is made current
    // first. Below the last row the index is invalid, its column is -1, and the row menu opens
    // with the selection unchanged.
    if (index.isValid()) grid_->selectRow(index.row());
    QMenu* menu = index.column() == CashRowsModel::Tip ? tipMenu_ : rowMenu_;
    menu->popup(grid_->viewport()->mapToGlobal(pos));
}

} // namespace kv

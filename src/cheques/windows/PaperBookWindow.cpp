/*
 * Shows a book of cheques or notes as a filtered grid with totals, a context menu and printing,
 * and can hand a picked paper to a waiting target. While the window is open, a filter change runs
 * refresh(), which rereads the list, reloads the model, restores the selection and updates the
 * totals. Deleting and changing a state go through the list as well, then reload the model and the
 * totals. showEvent() sets the dates and lets the filters act; hideEvent() stops them and drops
 * the picking mode, so setGelen() is needed before each opening that is to pick.
 */
#include "cheques/windows/PaperBookWindow.h"

#include "base/db/LikePattern.h"
#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "cheques/report/PaperReports.h"
#include "core/ui/Controls.h"
#include "core/ui/PaperPick.h"
#include "core/ui/RecordGrid.h"
#include "core/ui/TypingFilters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace kv {

namespace {

QComboBox* choiceBox(QWidget* parent, const char* name, const QStringList& entries)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->addItems(entries);
    return c;
}

} // namespace

PaperBookWindow::PaperBookWindow(AppContext& app, const PaperTable& table, QList<PaperColumn> columns,
                                 PaperReports& reports, QWidget* parent)
        : QDialog(parent), app_(app), reports_(reports), list_(app.db(), table),
          model_(new PaperListModel(list_, std::move(columns), this))
{
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    resize(1200, 640);

    auto* layout = new QVBoxLayout(this);
    // Needs the layout made above, to which it adds its row, and comes before the grid so that the
    // filters stand on top.
    buildFilters();

    grid_ = new QTableView(this);
    setUpRecordGrid(grid_, model_);
    grid_->horizontalHeader()->setSectionsMovable(true);
    // Widths can be set only once the model is attached, as the header has no columns before that.
    for (int c = 0; c < model_->columns().size(); ++c) grid_->setColumnWidth(c, model_->columns()[c].width);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(grid_, 1);

    // Empty for now: addButton() fills it, and the buttons stay left of the stretch.
    buttons_ = new QHBoxLayout;
    auto* totals = new QGridLayout;
    alinan_ = readOnlyBox(this, "edt_alinantoplam", BoxAlign::Right, BoxFocus::Skipped);
    verilen_ = readOnlyBox(this, "edt_verilentoplam", BoxAlign::Right, BoxFocus::Skipped);
    totals->addWidget(new QLabel(table.receivedChoice + QStringLiteral(" Toplamı"), this), 0, 0);
    totals->addWidget(alinan_, 1, 0);
    totals->addWidget(new QLabel(table.issuedChoice + QStringLiteral(" Toplamı"), this), 0, 1);
    totals->addWidget(verilen_, 1, 1);
    auto* yazdir = new QPushButton(QStringLiteral("Listeyi Yazdır"), this);
    yazdir->setObjectName(QStringLiteral("btn_listeyiyazdir"));
    // Buttons in a dialog are auto-default, so Enter in a filter box could otherwise start a
    // print.
    yazdir->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(buttons_);
    bottom->addStretch();
    bottom->addLayout(totals);
    bottom->addWidget(yazdir);
    layout->addLayout(bottom);

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("PopupMenu1"));

    connect(yazdir, &QPushButton::clicked, this, [this] { printList(); });
    connect(grid_, &QTableView::doubleClicked, this, [this] { pick(); });
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex index = grid_->indexAt(pos);
        // The row under the pointer becomes current before the menu is prepared, since the actions
        // work on the current row. A click below the last row leaves the selection as it was.
        if (index.isValid()) grid_->selectRow(index.row());
        prepareMenu(*menu_);
        // A scroll area reports this position in viewport coordinates, so the viewport has to map
        // it.
        menu_->popup(grid_->viewport()->mapToGlobal(pos));
    });
}

PaperBookWindow::~PaperBookWindow() = default;

void PaperBookWindow::buildFilters()
{
    const PaperTable& table = list_.table();
    auto* row = new QGridLayout;
    const bool cheques = &table == &PaperTable::cheques();
    byDate_ = new QCheckBox(cheques ? QStringLiteral("Vade Tarihine Göre Filtrele")
                                    : QStringLiteral("Ödeme Gününe Göre Filtrele"),
                            this);
    byDate_->setObjectName(QStringLiteral("chkbox_tarih"));
    ilkTarih_ = datePicker(this, "dtpilktarih");
    sonTarih_ = datePicker(this, "dtpsontarih");
    // Both dates stay disabled until the check box is ticked; its toggled handler below enables
    // them.
    ilkTarih_->setEnabled(false);
    sonTarih_->setEnabled(false);
    auto* dates = new QHBoxLayout;
    dates->addWidget(ilkTarih_);
    dates->addWidget(new QLabel(QStringLiteral("ile"), this));
    dates->addWidget(sonTarih_);
    kind_ = choiceBox(this, "cmbox_tur", table.kindChoices());
    state_ = choiceBox(this, "cmbox_durumu", table.stateChoices());
    searchOption_ = choiceBox(this, "cmbox_aramasecenegi", table.searchChoices());
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("edt_arama"));
    search_->setMaxLength(db::searchTextLimit);
    search_->setPlaceholderText(QStringLiteral("Arama alanı"));
    (new TurkishUpperFilter(this))->installOn(search_);

    row->addWidget(byDate_, 0, 0);
    row->addLayout(dates, 1, 0);
    row->addWidget(new QLabel(cheques ? QStringLiteral("Çek Türü") : QStringLiteral("Senet Türü"), this), 0, 1);
    row->addWidget(kind_, 1, 1);
    row->addWidget(new QLabel(QStringLiteral("Durumu"), this), 0, 2);
    row->addWidget(state_, 1, 2);
    row->addWidget(new QLabel(QStringLiteral("Arama Seçeneği"), this), 0, 3);
    row->addWidget(searchOption_, 1, 3);
    row->addWidget(search_, 1, 4);
    row->setColumnStretch(4, 1);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);

    // Before the window is shown, changes to the filters read nothing; showEvent() does the first
    // read with whatever they hold by then.
    const auto changed = [this] {
        if (showing_) refresh();
    };
    connect(byDate_, &QCheckBox::toggled, this, [this, changed](bool on) {
        ilkTarih_->setEnabled(on);
        sonTarih_->setEnabled(on);
        changed();
    });
    connect(ilkTarih_, &QDateEdit::dateChanged, this, changed);
    connect(sonTarih_, &QDateEdit::dateChanged, this, changed);
    connect(kind_, &QComboBox::currentIndexChanged, this, changed);
    connect(state_, &QComboBox::currentIndexChanged, this, changed);
    connect(searchOption_, &QComboBox::currentIndexChanged, this, changed);
    connect(search_, &QLineEdit::textChanged, this, changed);
}

QPushButton* PaperBookWindow::addButton(const char* name, const QString& caption)
{
    QPushButton* b = button(this, name, caption);
    buttons_->addWidget(b);
    return b;
}

QAction* PaperBookWindow::menuItem(const char* name, const QString& text, std::function<void()> action)
{
    // The kv:: is needed because the parameter named action hides the function.
    QAction* a = kv::action(menu_, name, text);
    menu_->addAction(a);
    connect(a, &QAction::triggered, this, std::move(action));
    return a;
}

// The callers below ignore the result and reload the model either way, so the grid follows what
// the list holds after a failure too.
bool PaperBookWindow::run(const std::function<void()>& action)
{
    return guarded(app_.platform().messages, action);
}

// Only "Tahsilat" or "Ödeme" together with a target makes handOver() act. The target is not owned
// and must live until a paper is picked or the window is hidden.
void PaperBookWindow::setGelen(const QString& gelen, PaperPickTarget* target)
{
    gelen_ = gelen;
    target_ = target;
}

void PaperBookWindow::setKindFilter(const QString& choice)
{
    // Silences the box so that choosing a kind from code does not reread the list. A choice that
    // is not among the entries leaves the box unchanged.
    const QSignalBlocker quiet(kind_);
    kind_->setCurrentText(choice);
}

// The dates are filled in even when byDate is false, so the flag decides whether they count.
PaperFilter PaperBookWindow::filter() const
{
    PaperFilter f;
    f.byDate = byDate_->isChecked();
    f.ilkTarih = ilkTarih_->date();
    f.sonTarih = sonTarih_->date();
    f.kind = kind_->currentText();
    f.state = state_->currentText();
    f.searchOption = searchOption_->currentText();
    f.text = search_->text();
    return f;
}

// With no current cell the row passed on is -1. Callers take a result of 0 as no paper.
qint64 PaperBookWindow::currentKimlik() const
{
    return list_.kimlikAt(grid_->currentIndex().row());
}

// Leaves the selection alone when the paper is not in the list.
void PaperBookWindow::selectKimlik(qint64 kimlik)
{
    for (int r = 0; r < model_->rowCount(); ++r) {
        if (list_.kimlikAt(r) == kimlik) {
            grid_->selectRow(r);
            return;
        }
    }
}

void PaperBookWindow::refresh()
{
    // Read before the list changes, because row numbers mean other papers afterwards.
    const qint64 current = currentKimlik();
    const PaperFilter f = filter();
    run([this, &f] { list_.refresh(f); });
    model_->reload();
    // The first row is the fallback. If the current paper moved from row 7 to row 3, row 0 is
    // selected and then row 3; if the filter now leaves it out, row 0 stays.
    if (model_->rowCount() > 0) grid_->selectRow(0);
    if (current) selectKimlik(current);
    showTotals();
}

// A list that is not open shows empty boxes, not zero totals.
void PaperBookWindow::showTotals()
{
    const bool open = list_.isOpen();
    alinan_->setText(open ? list_.totals().alinan.format() : QString());
    verilen_->setText(open ? list_.totals().verilen.format() : QString());
}

void PaperBookWindow::showEvent(QShowEvent* event)
{
    // Spontaneous events come from the window system, as when a minimised window is restored; they
    // must not reset the dates the user has set.
    if (!event->spontaneous()) {
        const QDate today = app_.platform().clock.today();
        const QSignalBlocker a(ilkTarih_);
        const QSignalBlocker b(sonTarih_);
        // Each opening starts again with three months either side of today. A day the target month
        // lacks becomes its last one: 31 May gives the end of February and 31 August.
        ilkTarih_->setDate(today.addMonths(-3));
        sonTarih_->setDate(today.addMonths(3));
        showing_ = true;
        refresh();
    }
    QDialog::showEvent(event);
}

void PaperBookWindow::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Minimising also hides the window, but must not end the picking mode.
    if (event->spontaneous()) return;
    // The mode lasts for one opening.
    showing_ = false;
    gelen_.clear();
    target_ = nullptr;
}

// Does nothing, and leaves the window open, unless a mode and a target are set. Both are cleared
// before the target is called, so a second pick arriving during that call cannot hand over twice.
// The target gets the paper before the dialog closes.
void PaperBookWindow::handOver(const PickedPaper& paper)
{
    PaperPickTarget* target = target_;
    const bool modeSet = gelen_ == QStringLiteral("Tahsilat") || gelen_ == QStringLiteral("Ödeme");
    if (!modeSet || !target) return;
    gelen_.clear();
    target_ = nullptr;
    target->paperPicked(paper);
    accept();
}

void PaperBookWindow::deleteCurrent(const QString& question)
{
    // Taken before the question, so the paper deleted is the one that was current when it was
    // asked.
    const qint64 kimlik = currentKimlik();
    if (kimlik == 0) return;
    if (!app_.platform().messages.confirm(question, QStringLiteral("Silme Onay İşlemi"), MsgIcon::Information,
                                          MsgAnswer::No))
        return;
    run([this, kimlik] { list_.remove(kimlik); });
    model_->reload();
    // The deleted paper has no row to return to, so the selection goes to the top.
    if (model_->rowCount() > 0) grid_->selectRow(0);
    showTotals();
}

void PaperBookWindow::deleteAll(const QString& first, const QString& second)
{
    MessageService& m = app_.platform().messages;
    const QString title = QStringLiteral("Silme Onay İşlemi");
    // The second question is asked only after a yes to the first, and a no to either deletes
    // nothing.
    if (!m.confirm(first, title, MsgIcon::Warning, MsgAnswer::No) ||
        !m.confirm(second, title, MsgIcon::Warning, MsgAnswer::No))
        return;
    run([this] { list_.removeAll(); });
    model_->reload();
    showTotals();
}

void PaperBookWindow::setCurrentState(const QString& durum)
{
    const qint64 kimlik = currentKimlik();
    if (kimlik == 0) return;
    run([this, kimlik, &durum] { list_.setState(kimlik, durum); });
    model_->reload();
    // Keeps the same paper selected if it is still listed; unlike refresh(), there is no fallback
    // to the first row.
    selectKimlik(kimlik);
    showTotals();
}

void PaperBookWindow::printList()
{
    // Passes the text of the total boxes, so the print carries the same figures as the screen.
    reports_.printList(list_, alinan_->text(), verilen_->text());
}

} // namespace kv

/*
 * Searches the customer list and passes the key of the chosen customer to the target registered
 * for the current mode. The list, its order and its current position live in search_, and the grid
 * only shows them: after a search, sort or refresh, listChanged() reloads the model and selects
 * the search's row again. A choice is read from search_, not from the grid, so grid movements are
 * written back to it first. The mode must be set before the window is shown, because showEvent()
 * picks the list's order by it and hand() finds the target by it.
 */
#include "customers/windows/Tfrmmusteribul.h"

#include "base/db/LikePattern.h"
#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "core/ui/BoxHints.h"
#include "core/ui/EntryKeys.h"
#include "core/ui/RecordGrid.h"
#include "core/ui/TypingFilters.h"
#include "customers/CustomerPick.h"
#include "customers/finder/CustomerListModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kv {

Tfrmmusteribul::Tfrmmusteribul(AppContext& app, QWidget* parent)
        : QDialog(parent), app_(app), search_(app.db()), model_(new CustomerListModel(search_, this))
{
    setObjectName(QStringLiteral("Tfrmmusteribul"));
    setWindowTitle(QStringLiteral("Müşteri Bul"));
    resize(900, 560);

    auto* layout = new QVBoxLayout(this);
    auto* boxes = new QHBoxLayout;
    adi_ = searchBox("edt_adi", QStringLiteral("ADINA GÖRE ARA"));
    soyadi_ = searchBox("edt_soyadi", QStringLiteral("SOYADINA GÖRE ARA"));
    cep_ = searchBox("edt_cep", QStringLiteral("CEBİNE GÖRE ARA"));
    plaka_ = searchBox("edt_plaka", QStringLiteral("PLAKASINA GÖRE"));
    sasiNo_ = searchBox("edt_sasino", QStringLiteral("Şasi No, Marka, Modele Göre"));
    auto* upper = new TurkishUpperFilter(this);
    for (QLineEdit* box : {adi_, soyadi_, cep_, plaka_, sasiNo_}) {
        upper->installOn(box);
        boxes->addWidget(box);
        connect(box, &QLineEdit::textChanged, this, [this, box] { searchFrom(box); });
    }
    auto* chooseButton = new QPushButton(QStringLiteral("Seç"), this);
    chooseButton->setObjectName(QStringLiteral("Button1"));
    chooseButton->setAutoDefault(false);
    connect(chooseButton, &QPushButton::clicked, this, &Tfrmmusteribul::choose);
    boxes->addWidget(chooseButton);
    layout->addLayout(boxes);

    grid_ = new QTableView(this);
    setUpRecordGrid(grid_, model_);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionsClickable(true);
    layout->addWidget(grid_, 1);

    // Connected only after setUpRecordGrid(), because a view has no selection model before it is
    // given its model.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        // An invalid index has row -1, which is no place in the list; skipping it keeps the search
        // where it was.
        if (current.isValid()) search_.moveTo(current.row());
    });
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // The search has to stand on the clicked row first, as choose() takes the customer from
        // search_.
        if (index.isValid()) search_.moveTo(index.row());
        choose();
    });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        guarded(app_.platform().messages, [&] { search_.sortBy(CustomerListModel::fieldOf(column)); });
        listChanged();
    });

    auto* keys = new EntryKeys(this);
    keys->setMovesFocus(false, false);
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are
    // bound.
    keys->on(Qt::Key_Return, [this] { choose(); }).on(Qt::Key_Enter, [this] { choose(); }).on(Qt::Key_Escape, [this] {
        reject();
    });
}

Tfrmmusteribul::~Tfrmmusteribul() = default;

QLineEdit* Tfrmmusteribul::searchBox(const char* name, const QString& hint)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(db::searchTextLimit);
    setHint(box, hint);
    return box;
}

// The targets are kept as plain pointers and are not owned here, so a target that goes away before
// the finder must first be removed by passing nullptr for its mode.
void Tfrmmusteribul::setTarget(const QString& mode, CustomerPickTarget* target)
{
    if (target)
        targets_.insert(mode, target);
    else
        targets_.remove(mode);
}

void Tfrmmusteribul::searchFrom(QLineEdit* box)
{
    guarded(app_.platform().messages, [&] {
        // The two name boxes pass both of their texts, so a surname typed after a name still takes
        // the name along. The other three pass only their own text and ignore what stands in the
        // rest.
        if (box == adi_)
            search_.byName(adi_->text(), soyadi_->text());
        else if (box == soyadi_)
            search_.bySurname(adi_->text(), soyadi_->text());
        else if (box == cep_)
            search_.byMobile(cep_->text());
        else if (box == plaka_)
            search_.byPlate(plaka_->text());
        else
            search_.byChassis(sasiNo_->text());
    });
    listChanged();
}

// Emptied without searching: each box would otherwise replace the list in turn.
void Tfrmmusteribul::emptyBoxes()
{
    for (QLineEdit* box : {adi_, soyadi_, cep_, plaka_, sasiNo_}) {
        // The blocker lasts for one turn of the loop, so each box reports typing again as soon as
        // it has been emptied.
        const QSignalBlocker quiet(box);
        box->clear();
    }
}

void Tfrmmusteribul::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    showList();
}

void Tfrmmusteribul::showList()
{
    emptyBoxes();
    guarded(app_.platform().messages, [&] {
        if (display_ == QLatin1String("Ekle")) {
            // The newest customer is the choice.
            search_.all(CustomerSearch::Order::ByKey);
            search_.last();
        } else {
            search_.all(CustomerSearch::Order::ByName);
        }
    });
    listChanged();
    adi_->setFocus();
}

// Brings the grid in line with search_. Selecting the row fires currentRowChanged, which moves the
// search to the row it is already on, so nothing changes by it. A negative position, as for a list
// without a current row, selects nothing.
void Tfrmmusteribul::listChanged()
{
    model_->reload();
    const int row = search_.position();
    if (row >= 0) {
        grid_->setCurrentIndex(model_->index(row, 0));
        grid_->scrollTo(model_->index(row, 0));
    }
}

void Tfrmmusteribul::choose()
{
    // Without a current customer the window stays open: the boxes are emptied and the full list is
    // read again, so a search that found nothing does not leave the user with an empty grid.
    if (currentSirano() == 0) {
        app_.platform().messages.plain(QStringLiteral("Müşteri seçilemedi"));
        emptyBoxes();
        guarded(app_.platform().messages, [&] { search_.all(); });
        listChanged();
        adi_->setFocus();
        return;
    }
    // The key is copied before the window closes and the target is called, so the choice holds
    // even if the target closes the list or moves the search.
    const qint64 sirano = currentSirano();
    accept();
    hand(sirano);
}

void Tfrmmusteribul::hand(qint64 sirano)
{
    // A mode without a target yields nullptr here, so the choice then closes the finder and has no
    // further effect.
    if (CustomerPickTarget* target = targets_.value(display_)) target->customerPicked(sirano);
}

// Works without showing the window, so it reads the list itself instead of relying on showEvent().
// The mode stays "Ekle" afterwards, and the next caller has to set its own.
void Tfrmmusteribul::pickNewestForAccountBook()
{
    display_ = QStringLiteral("Ekle");
    emptyBoxes();
    const bool read = guarded(app_.platform().messages, [&] {
        search_.all(CustomerSearch::Order::ByKey);
        search_.last();
    });
    listChanged();
    // After a failed read the search may still stand on an earlier customer, so nobody is handed
    // over then.
    if (read && currentSirano() != 0) hand(currentSirano());
}

void Tfrmmusteribul::refreshList()
{
    guarded(app_.platform().messages, [&] { search_.refresh(); });
    listChanged();
}

void Tfrmmusteribul::closeList()
{
    search_.close();
    listChanged();
}

} // namespace kv

/*
 * Lists suppliers, narrows the list while the user types in one of four boxes, and hands the
 * current supplier to a receiver when the dialog closes. The current row lives in search_: the
 * grid reports its row changes there, and listChanged puts the position back into the grid after
 * each reload. Closing ends in done, which looks up the receiver by display_, so the mode must be
 * set before the dialog closes. The flag chosen_ tells an explicit choice from a plain closing.
 */
#include "suppliers/windows/Tfrmtedarikcibul.h"

#include "base/db/LikePattern.h"
#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "core/ui/EntryKeys.h"
#include "core/ui/RecordGrid.h"
#include "core/ui/TypingFilters.h"
#include "suppliers/SupplierPick.h"
#include "suppliers/finder/SupplierListModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kv {

// The model is built on search_, so search_ has to stay declared before model_ in the class.
Tfrmtedarikcibul::Tfrmtedarikcibul(AppContext& app, QWidget* parent)
        : QDialog(parent), app_(app), search_(app.db()), model_(new SupplierListModel(search_, this))
{
    setObjectName(QStringLiteral("Tfrmtedarikcibul"));
    setWindowTitle(QStringLiteral("Tedarikçi Bul"));
    resize(860, 520);

    auto* layout = new QVBoxLayout(this);
    auto* boxes = new QHBoxLayout;
    adi_ = searchBox("edt_adi", QStringLiteral("Tedarikçi firmaya göre ara"));
    sektoru_ = searchBox("edt_sektoru", QStringLiteral("Sektörüne göre ara"));
    kisiAdi_ = searchBox("edt_kisiadi", QStringLiteral("Yetkili adına göre ara"));
    kisiSoyadi_ = searchBox("edt_kisisoyadi", QStringLiteral("Yetkili soyadına göre ara"));
    auto* upper = new TurkishUpperFilter(this);
    for (QLineEdit* box : {adi_, sektoru_, kisiAdi_, kisiSoyadi_}) {
        upper->installOn(box);
        boxes->addWidget(box);
        connect(box, &QLineEdit::textChanged, this, [this, box] { searchFrom(box); });
    }
    auto* chooseButton = new QPushButton(QStringLiteral("Seç"), this);
    chooseButton->setObjectName(QStringLiteral("btn_sec"));
    chooseButton->setAutoDefault(false);
    connect(chooseButton, &QPushButton::clicked, this, &Tfrmtedarikcibul::choose);
    boxes->addWidget(chooseButton);
    layout->addLayout(boxes);

    grid_ = new QTableView(this);
    setUpRecordGrid(grid_, model_);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionsClickable(false);
    grid_->horizontalHeader()->setStretchLastSection(true);
    for (int c = 0; c < SupplierListModel::ColumnCount; ++c) grid_->setColumnWidth(c, c == 0 ? 300 : 170);
    layout->addWidget(grid_, 1);
    // currentKimlik reads from search_ and not from the grid, so each row change has to be passed
    // on. An invalid index leaves the position as it was.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (current.isValid()) search_.moveTo(current.row());
    });
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) search_.moveTo(index.row());
        choose();
    });

    // Enter is swallowed and does nothing; Esc closes, which hands over like any closing.
    auto* keys = new EntryKeys(this);
    keys->setMovesFocus(false, false);
    keys->on(Qt::Key_Return, [] {}).on(Qt::Key_Enter, [] {}).on(Qt::Key_Escape, [this] { reject(); });
}

Tfrmtedarikcibul::~Tfrmtedarikcibul() = default;

QLineEdit* Tfrmtedarikcibul::searchBox(const char* name, const QString& hint)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(db::searchTextLimit);
    box->setPlaceholderText(hint);
    return box;
}

// One receiver is kept per mode: a second one for the same mode replaces the first, and null
// removes the entry.
void Tfrmtedarikcibul::setTarget(const QString& mode, SupplierPickTarget* target)
{
    if (target)
        targets_.insert(mode, target);
    else
        targets_.remove(mode);
}

void Tfrmtedarikcibul::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Clears any choice from an earlier showing, so that closing now counts as a plain closing.
    chosen_ = false;
    adi_->setFocus();
    guarded(app_.platform().messages, [&] { search_.all(); });
    listChanged();
    // Emptied without searching: each box would otherwise replace the list in turn.
    for (QLineEdit* box : {adi_, sektoru_, kisiAdi_, kisiSoyadi_}) {
        // The blocker lasts for one pass of the loop, so typing triggers a search again right
        // after the box is emptied.
        const QSignalBlocker quiet(box);
        box->clear();
    }
}

// Searches by the edited box alone. If the name box holds text and the user types a sector, only
// the sector text is passed on, so the boxes do not combine.
void Tfrmtedarikcibul::searchFrom(QLineEdit* box)
{
    guarded(app_.platform().messages, [&] {
        if (box == adi_)
            search_.byName(adi_->text());
        else if (box == sektoru_)
            search_.by(SupplierSearch::Column::Sektoru, box->text());
        else if (box == kisiAdi_)
            search_.by(SupplierSearch::Column::KisiAdi, box->text());
        else
            search_.by(SupplierSearch::Column::KisiSoyadi, box->text());
    });
    listChanged();
}

void Tfrmtedarikcibul::listChanged()
{
    model_->reload();
    const int row = search_.position();
    // A negative position means there is no row to mark, so the grid's current index is not set.
    if (row >= 0) grid_->setCurrentIndex(model_->index(row, 0));
}

void Tfrmtedarikcibul::forget(qint64 kimlik)
{
    search_.forget(kimlik);
    listChanged();
}

// Only records that the choice was explicit and closes the dialog; the handover itself happens in
// done, which accept calls. Without a receiver for the mode it returns before either step.
void Tfrmtedarikcibul::choose()
{
    if (!targets_.value(display_)) return;
    chosen_ = true;
    accept();
}

// Decides on the handover. In mode "senet", Esc gives chosen_ false and hands is false, so nothing
// is passed on; "Seç" sets chosen_ and the supplier goes out. In mode "duzelt", hands is true in
// both cases.
void Tfrmtedarikcibul::done(int result)
{
    // Read before QDialog::done, which hides the window. A call on a finder that is already hidden
    // hands over nothing.
    const bool wasOpen = isVisible();
    const bool hands = chosen_ || display_ != QLatin1String("senet");
    chosen_ = false;
    QDialog::done(result);
    if (!wasOpen || !hands) return;
    // Comes last, so the receiver runs when the finder is already closed and chosen_ is reset.
    if (SupplierPickTarget* target = targets_.value(display_)) target->supplierPicked(currentKimlik());
}

} // namespace kv

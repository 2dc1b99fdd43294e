/*
 * Lets the user find a product in a grid, edit it in the boxes above, and save or delete it.
 * Searches, orders, saves and deletions change list_ first and then call grid_->reload(); its
 * currentChanged signal brings the selected product into the boxes through showCurrent().
 * Positions shift whenever the list changes, so a product that must stay selected is remembered by
 * its kimlik and looked up again. Database steps run inside guarded(), and a failed store ends the
 * action before the list is touched.
 */
#include "stock/windows/Tfrmurunduzelt.h"

#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "core/ui/BoxHints.h"
#include "core/ui/EntryKeys.h"
#include "core/ui/RecordGrid.h"
#include "core/ui/StatusClock.h"
#include "core/ui/TypingFilters.h"
#include "stock/products/ProductsModel.h"
#include "stock/windows/ProductBoxes.h"
#include "stock/windows/ProductGrid.h"
#include "stock/windows/ProductWindowParts.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {
// Handed to ProductBoxes as its number of decimals; the entry window uses four.
constexpr int correctionDecimals = 2;
} // namespace

Tfrmurunduzelt::Tfrmurunduzelt(AppContext& app, QWidget* parent)
        : QDialog(parent), app_(app), list_(app.db()), saving_(app.db()), order_(app.db())
{
    setObjectName(QStringLiteral("Tfrmurunduzelt"));
    setWindowTitle(QStringLiteral("Ürün Düzelt"));

    auto* upper = new TurkishUpperFilter(this);
    boxes_ = new ProductBoxes(this, *upper, {false, correctionDecimals});

    saveButton_ = productButton("btn_kaydet", QStringLiteral("Kaydet"));
    QPushButton* cancel = productButton("bnt_iptal", QStringLiteral("İptal"));
    deleteButton_ = productButton("btn_sil", QStringLiteral("Sil"));

    auto* searchRow = new QHBoxLayout;
    // A braced list is evaluated from left to right, so searches_ gets the barcode box first, and
    // showEvent() relies on that for the focus. The boxes must stay untouched until grid_ exists,
    // since a text change ends in grid_->reload().
    for (QLineEdit* box :
         {searchBox("edt_barkodara", QStringLiteral("Barkoduna göre ara"), ProductList::Search::Barkodu),
          searchBox("edt_urunadiara", QStringLiteral("Adına göre ara"), ProductList::Search::Adi),
          searchBox("edt_oemara", QStringLiteral("Oem No'suna göre"), ProductList::Search::OemNo)}) {
        upper->installOn(box);
        searchRow->addWidget(box);
    }

    grid_ = new ProductGrid(list_, app_.platform().clipboard);
    auto* byName = grid_->menu()->addAction(QStringLiteral("Ürün Adına Göre Sırala"));
    byName->setObjectName(QStringLiteral("mn_adinagoresirala"));
    auto* byBarcode = grid_->menu()->addAction(QStringLiteral("Ürün Barkoduna Göre Sırala"));
    byBarcode->setObjectName(QStringLiteral("mn_barkodunagoresirala"));
    // Without clickable titles, sectionClicked would not fire and orderByColumn() would never run.
    grid_->horizontalHeader()->setSectionsClickable(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes_->layout());
    layout->addLayout(buttonRow({saveButton_, cancel, deleteButton_}));
    layout->addLayout(searchRow);
    layout->addWidget(grid_, 1);
    clock_ = productStatusBar(layout, app_.platform().clock);
    resize(980, 640);

    connect(saveButton_, &QPushButton::clicked, this, &Tfrmurunduzelt::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(deleteButton_, &QPushButton::clicked, this, &Tfrmurunduzelt::remove);
    connect(byName, &QAction::triggered, this, &Tfrmurunduzelt::orderByName);
    connect(byBarcode, &QAction::triggered, this, &Tfrmurunduzelt::orderByBarcode);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, &Tfrmurunduzelt::orderByColumn);
    // The only path by which products get into the boxes, so it has to be in place before the
    // first reload() in showEvent().
    connect(grid_, &ProductGrid::currentChanged, this, &Tfrmurunduzelt::showCurrent);
    (new EntryKeys(this))
            ->on(
                    Qt::Key_F5, [this] { save(); }, saveButton_)
            .on(Qt::Key_Escape, [this] { reject(); });
}

Tfrmurunduzelt::~Tfrmurunduzelt() = default;

QLineEdit* Tfrmurunduzelt::searchBox(const char* name, const QString& hint, ProductList::Search by)
{
    auto* box = new QLineEdit;
    box->setObjectName(QLatin1String(name));
    setHint(box, hint);
    box->setToolTip(hint);
    box->setMaxLength(100);
    connect(box, &QLineEdit::textChanged, this, [this, by](const QString& text) { runSearch(by, text); });
    // Kept so that showEvent() and emptySearches() can clear the boxes without running their
    // searches.
    searches_.push_back({box, by});
    return box;
}

void Tfrmurunduzelt::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    for (const SearchBox& s : searches_) {
        // clear() would otherwise signal textChanged and run a search on a list about to be opened
        // anew.
        const QSignalBlocker quiet(s.box);
        s.box->clear();
    }
    forgetTitleOrder();
    // The stored order is read inside the guard too, so a failure there is reported like one of
    // the list itself.
    guarded(app_.platform().messages, [this] { list_.open(ProductOrder::sortSpec(order_.stored())); });
    grid_->reload();
    if (!widened_) {
        // Opened at its own size, the window takes the width its columns need.
        widened_ = true;
        widenToShowColumns(*this, *grid_);
    }
    clock_->start();
    searches_.front().box->setFocus();
}

void Tfrmurunduzelt::hideEvent(QHideEvent* event)
{
    clock_->stop();
    QDialog::hideEvent(event);
}

void Tfrmurunduzelt::runSearch(ProductList::Search by, const QString& text)
{
    guarded(app_.platform().messages, [&] { list_.search(by, text); });
    // Selects the first hit. It also runs after a failed search, so the grid shows whatever the
    // list then holds.
    grid_->reload();
}

qint64 Tfrmurunduzelt::currentKimlik()
{
    const std::optional<Product> p = list_.at(grid_->currentPosition());
    // Zero stands for no selected product; save() and remove() stop on it.
    return p ? p->kimlik : 0;
}

void Tfrmurunduzelt::showCurrent(int position)
{
    const std::optional<Product> p = list_.at(position);
    if (p)
        boxes_->show(*p);
    else
        boxes_->clearAll();
    // Both buttons need a product to act on, so an empty list or a search without hits turns them
    // off.
    saveButton_->setEnabled(p.has_value());
    deleteButton_->setEnabled(p.has_value());
}

void Tfrmurunduzelt::applyOrder(const QString& wanted)
{
    // Read before the order changes, because afterwards the same position may hold another
    // product.
    const qint64 kept = currentKimlik();
    // An order the list cannot take leaves it as it was, without a message.
    if (!list_.setOrder(wanted)) return;
    // The product moves with the sorting: if it was in row 2 and now sorts to row 40, row 40 is
    // selected. reload() brings a position outside the list into range.
    grid_->reload(list_.positionOf(kept));
}

void Tfrmurunduzelt::storeOrder(const QString& stored)
{
    // An order that could not be stored is not applied either, so the grid and the stored setting
    // stay together.
    if (!guarded(app_.platform().messages, [&] { order_.store(stored); })) return;
    forgetTitleOrder();
    applyOrder(ProductOrder::sortSpec(stored));
}

void Tfrmurunduzelt::forgetTitleOrder()
{
    // No column has the number -1, so the next click on a title sorts ascending.
    titleColumn_ = -1;
    titleDescending_ = false;
    grid_->horizontalHeader()->setSortIndicatorShown(false);
}

void Tfrmurunduzelt::orderByName()
{
    storeOrder(ProductOrder::byName());
}

void Tfrmurunduzelt::orderByBarcode()
{
    storeOrder(ProductOrder::byBarcode());
}

void Tfrmurunduzelt::orderByColumn(int column)
{
    const QString field = ProductsModel::fieldName(column);
    // A column without a field name has nothing to sort by, so the click changes nothing.
    if (field.isEmpty()) return;
    // Clicking column 3 three times gives ascending, descending, ascending; a click on column 5
    // after that starts ascending again. The order lasts only for this showing, as it is not
    // stored.
    const bool descending = column == titleColumn_ && !titleDescending_;
    applyOrder(field + (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
    titleColumn_ = column;
    titleDescending_ = descending;
    QHeaderView* header = grid_->horizontalHeader();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void Tfrmurunduzelt::emptySearches()
{
    // The last filled box in the order of searches_, not the one typed in last. With text in the
    // barcode and name boxes, both are cleared and the list is searched by name with an empty
    // text.
    const SearchBox* last = nullptr;
    for (const SearchBox& s : searches_) {
        if (s.box->text().isEmpty()) continue;
        last = &s;
        // Silenced, since a search per box would reload the grid and move the selection before the
        // caller can restore it.
        const QSignalBlocker quiet(s.box);
        s.box->clear();
    }
    guarded(app_.platform().messages, [&] {
        // Refreshing comes first, so the saved values are read even when no box held text and no
        // search follows.
        list_.refresh();
        if (last) list_.search(last->by, QString());
    });
}

void Tfrmurunduzelt::save()
{
    MessageService& messages = app_.platform().messages;
    // Taken before anything else, because emptySearches() changes the list and the current
    // position may then mean another product.
    const qint64 kimlik = currentKimlik();
    if (kimlik == 0) return;
    // Checked before input() is read for the conversion, so a price beyond the limit gets its own
    // message. This and a refused conversion leave the typed values in the boxes.
    if (const std::optional<ProductProblem> large = boxes_->priceTooLarge()) {
        showProblem(messages, *large, *boxes_);
        return;
    }
    const ProductConversion c = saving_.checkCorrection(boxes_->input());
    if (c.problem) {
        showProblem(messages, *c.problem, *boxes_);
        return;
    }
    if (!messages.confirm(QStringLiteral("Bu Bilgileri Kaydetmek İstediğinize Emin misiniz ?"),
                          QStringLiteral("Kayıt Onay İşlemi"), MsgIcon::Information))
        return;
    // The product is present here, as a conversion with a problem has already returned.
    if (!guarded(messages, [&] { saving_.storeCorrection(kimlik, *c.product); })) return;
    emptySearches();
    // A changed name or barcode can move the product within the order, so it is found by kimlik
    // rather than by its old row.
    grid_->reload(list_.positionOf(kimlik));
}

void Tfrmurunduzelt::remove()
{
    MessageService& messages = app_.platform().messages;
    // Remembered for the row to select afterwards, as the deleted kimlik can no longer be looked
    // up.
    const int position = grid_->currentPosition();
    const qint64 kimlik = currentKimlik();
    if (kimlik == 0) return;
    if (!messages.confirm(QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?"),
                          QStringLiteral("Silme Onay İşlemi"), MsgIcon::Information, MsgAnswer::No))
        return;
    if (!guarded(messages, [&] { saving_.store().remove(kimlik); })) return;
    // Guarded separately: the deletion is already done, so the grid is reloaded even if reading
    // the list again fails. Deleting row 2 of 5 selects the product that followed; deleting row 4
    // selects row 3; deleting the only one empties the boxes.
    guarded(messages, [this] { list_.refresh(); });
    // The row that took the deleted one's place.
    grid_->reload(position);
}

} // namespace kv

/*
 * Takes in new products one after another, with the existing ones listed by name below the boxes.
 * save() checks the price, lets saving_ check and store the input, then refreshes the list,
 * selects the new product and empties the boxes for the next. Selecting a row does not fill the
 * boxes, since the grid's currentChanged signal is not connected here. A refused or failed save
 * returns early and keeps what was typed.
 */
#include "stock/windows/Tfrmurunekle.h"

#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "core/ui/EntryKeys.h"
#include "core/ui/RecordGrid.h"
#include "core/ui/StatusClock.h"
#include "core/ui/TypingFilters.h"
#include "stock/windows/ProductBoxes.h"
#include "stock/windows/ProductGrid.h"
#include "stock/windows/ProductWindowParts.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {
// The entry window's money boxes show four decimals ("0,0000").
constexpr int entryDecimals = 4;
} // namespace

Tfrmurunekle::Tfrmurunekle(AppContext& app, QWidget* parent)
        : QDialog(parent), app_(app), list_(app.db()), saving_(app.db())
{
    setObjectName(QStringLiteral("Tfrmurunekle"));
    setWindowTitle(QStringLiteral("Ürün Ekle"));

    auto* upper = new TurkishUpperFilter(this);
    boxes_ = new ProductBoxes(this, *upper, {true, entryDecimals});
    // The boxes are prepared at construction and after a successful save, not at each showing.
    boxes_->resetForNext(app_.platform().clock.today());

    QPushButton* saveButton = productButton("btn_kaydet", QStringLiteral("Kaydet"));
    QPushButton* cancel = productButton("bnt_iptal", QStringLiteral("İptal"));
    grid_ = new ProductGrid(list_, app_.platform().clipboard);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes_->layout());
    layout->addLayout(buttonRow({saveButton, cancel}));
    layout->addWidget(grid_, 1);
    clock_ = productStatusBar(layout, app_.platform().clock);
    resize(980, 620);

    connect(saveButton, &QPushButton::clicked, this, &Tfrmurunekle::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    (new EntryKeys(this))
            ->on(
                    Qt::Key_F5, [this] { save(); }, saveButton)
            .on(Qt::Key_Escape, [this] { reject(); });
}

Tfrmurunekle::~Tfrmurunekle() = default;

void Tfrmurunekle::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The order is fixed here, unlike the correction window's stored one.
    guarded(app_.platform().messages, [this] { list_.open(QStringLiteral("Adi ASC")); });
    grid_->reload();
    if (!widened_) {
        // Opened at its own size, the window takes the width its columns need.
        widened_ = true;
        widenToShowColumns(*this, *grid_);
    }
    clock_->start();
    boxes_->suggestExpiry();
    // Entry starts at the barcode, here and again after a save.
    boxes_->barkodu()->setFocus();
}

void Tfrmurunekle::hideEvent(QHideEvent* event)
{
    clock_->stop();
    QDialog::hideEvent(event);
}

void Tfrmurunekle::save()
{
    if (const std::optional<ProductProblem> large = boxes_->priceTooLarge()) {
        showProblem(app_.platform().messages, *large, *boxes_);
        return;
    }
    // Declared outside the guarded call, because both the problem and the new kimlik are needed
    // after it.
    ProductSaving::Added added;
    // Two kinds of failure are told apart: an error while storing is reported by guarded(), while
    // input that was refused comes back as added.problem and is shown with its box.
    if (!guarded(app_.platform().messages, [&] { added = saving_.addNew(boxes_->input()); })) return;
    if (added.problem) {
        showProblem(app_.platform().messages, *added.problem, *boxes_);
        return;
    }
    // The product is already stored, so a failed refresh does not end the method: the boxes must
    // still be emptied, or a second F5 would submit the same product again.
    guarded(app_.platform().messages, [this] { list_.refresh(); });
    // The list is sorted by name, so the new product may land anywhere in it and is looked up by
    // its kimlik.
    grid_->reload(list_.positionOf(added.kimlik));
    boxes_->resetForNext(app_.platform().clock.today());
    boxes_->barkodu()->setFocus();
}

} // namespace kv

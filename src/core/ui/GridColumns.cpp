#include "core/ui/GridColumns.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>

namespace kv {

namespace {

// Sets applying_ for the life of a block of our own resizes.
class Applying {
public:
    explicit Applying(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Applying() { flag_ = was_; }
    Applying(const Applying&) = delete;
    Applying& operator=(const Applying&) = delete;

private:
    bool& flag_;
    bool was_;
};

} // namespace

GridColumns* GridColumns::attach(QTableView* grid)
{
    return new GridColumns(grid);
}

GridColumns::GridColumns(QTableView* grid) : QObject(grid), grid_(grid)
{
    QHeaderView* header = grid->horizontalHeader();
    header->setStretchLastSection(true);
    // Contents are measured on the rows in sight only: a list of thousands of rows must not
    // be measured row by row at each filter keystroke.
    header->setResizeContentsPrecision(0);
    header->setMaximumSectionSize(qMax(header->maximumSectionSize(), MaxWidth));
    grid->installEventFilter(this);
    connect(header, &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { userResized(column, width); });
    if (QAbstractItemModel* model = grid->model()) {
        connect(model, &QAbstractItemModel::modelReset, this, &GridColumns::rowsCame);
        connect(model, &QAbstractItemModel::rowsInserted, this, &GridColumns::rowsCame);
        connect(model, &QAbstractItemModel::layoutChanged, this, &GridColumns::rowsCame);
    }
    // Only the rows in sight are measured, so rows scrolled into sight may need more room:
    // an account book opens at its last rows, whose balances are the widest.
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (shown_ && !userSet_ && fitted_) fit(true);
    });
}

QString GridColumns::storePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Karvola/sutunlar.ini");
}

QString GridColumns::key() const
{
    const QWidget* window = grid_->window();
    const QString owner = window && window != grid_ ? window->objectName() : QString();
    return owner.isEmpty() ? grid_->objectName() : owner + QLatin1Char('.') + grid_->objectName();
}

bool GridColumns::resizable(int column) const
{
    const QHeaderView* header = grid_->horizontalHeader();
    if (header->sectionResizeMode(column) != QHeaderView::Interactive) return false;
    // The stretched last column follows the window, not the user.
    return !(header->stretchLastSection() && column == header->count() - 1);
}

bool GridColumns::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_) {
        if (event->type() == QEvent::Show && !shown_) {
            shown_ = true;
            userSet_ = restore();
            if (!userSet_) fit();
        } else if (event->type() == QEvent::Hide && !grid_->isVisible()) {
            shown_ = false;
            fitted_ = false;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool GridColumns::restore()
{
    QSettings store(storePath(), QSettings::IniFormat);
    const QVariantList widths = store.value(key()).toList();
    if (widths.isEmpty()) return false;
    const Applying own(applying_);
    QHeaderView* header = grid_->horizontalHeader();
    for (int c = 0; c < header->count() && c < widths.size(); ++c)
        if (resizable(c) && widths[c].toInt() > 0) header->resizeSection(c, widths[c].toInt());
    return true;
}

void GridColumns::fit(bool widenOnly)
{
    const Applying own(applying_);
    QHeaderView* header = grid_->horizontalHeader();
    const bool hasRows = grid_->model() && grid_->model()->rowCount() > 0;
    for (int c = 0; c < header->count(); ++c) {
        if (!resizable(c)) continue;
        // Titles alone until rows come; then titles and contents.
        const QAbstractItemView* view = grid_; // the hint is public in the base
        const int width =
                hasRows ? qMax(view->sizeHintForColumn(c), header->sectionSizeHint(c)) : header->sectionSizeHint(c);
        const int fitted = qBound(header->minimumSectionSize(), width, MaxWidth);
        if (!widenOnly || fitted > header->sectionSize(c)) header->resizeSection(c, fitted);
    }
    if (hasRows) fitted_ = true;
}

void GridColumns::rowsCame()
{
    if (shown_ && !userSet_) fit(fitted_);
}

void GridColumns::userResized(int column, int)
{
    if (applying_ || !shown_ || !resizable(column)) return;
    QHeaderView* header = grid_->horizontalHeader();
    QVariantList widths;
    for (int c = 0; c < header->count(); ++c) widths << header->sectionSize(c);
    QSettings store(storePath(), QSettings::IniFormat);
    store.setValue(key(), widths);
    userSet_ = true;
}

} // namespace kv

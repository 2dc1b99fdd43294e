#include "core/ui/ColumnBoxes.h"

#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

namespace kv {

ColumnBoxes::ColumnBoxes(QTableView* grid, QWidget* parent) : QWidget(parent), grid_(grid)
{
    setObjectName(QStringLiteral("aramaSatiri"));
    setFixedHeight(QLineEdit().sizeHint().height());
    QHeaderView* header = grid_->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, &ColumnBoxes::arrange);
    connect(header, &QHeaderView::sectionMoved, this, &ColumnBoxes::arrange);
    connect(header, &QHeaderView::geometriesChanged, this, &ColumnBoxes::arrange);
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &ColumnBoxes::arrange);
    // The grid's own size and place decide where its columns start.
    grid_->installEventFilter(this);
    header->viewport()->installEventFilter(this);
}

void ColumnBoxes::place(QLineEdit* box, int column)
{
    box->setParent(this);
    if (grid_->model()) {
        const QString title = grid_->model()->headerData(column, Qt::Horizontal).toString();
        box->setPlaceholderText(title);
        box->setToolTip(QStringLiteral("%1 sütununda ara").arg(title));
        // No column narrower than the hint of a box: a column fitted to a short title and an
        // empty list would leave a box too narrow to read or to click into.
        const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
        const int needed = box->fontMetrics().horizontalAdvance(title) + 2 * frame + 12;
        QHeaderView* header = grid_->horizontalHeader();
        header->setMinimumSectionSize(qMax(header->minimumSectionSize(), qMin(needed, 120)));
    }
    boxes_.emplace_back(box, column);
    arrange();
}

bool ColumnBoxes::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show) arrange();
    return QWidget::eventFilter(watched, event);
}

void ColumnBoxes::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void ColumnBoxes::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    arrange();
}

void ColumnBoxes::arrange()
{
    const QHeaderView* header = grid_->horizontalHeader();
    const QWidget* columns = header->viewport();
    // Where the grid's columns start and end, in this row's coordinates.
    const int start = mapFromGlobal(columns->mapToGlobal(QPoint(0, 0))).x();
    const int end = start + columns->width();
    for (const auto& [box, column] : boxes_) {
        const int left = qMax(start, start + header->sectionViewportPosition(column));
        const int right = qMin(end, start + header->sectionViewportPosition(column) + header->sectionSize(column));
        const bool inSight = !header->isSectionHidden(column) && right - left >= 12;
        if (inSight) box->setGeometry(left, 0, right - left, height());
        box->setVisible(inSight);
    }
}

} // namespace kv

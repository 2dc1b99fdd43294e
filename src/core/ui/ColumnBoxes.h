#pragma once

#include <QWidget>
#include <vector>

class QLineEdit;
class QTableView;

namespace kv {

// A row of search boxes laid directly above a grid, each over the column it searches: as
// wide as that column and following it when the columns are resized, moved or scrolled
// sideways. A box whose column is out of sight is hidden. While empty, each box shows its
// column's title in grey, so which box searches what is plain; no column is made narrower
// than the hints.
// Put the row in the layout right above the grid, spanning the grid's width.
class ColumnBoxes : public QWidget {
    Q_OBJECT
public:
    ColumnBoxes(QTableView* grid, QWidget* parent);

    // Takes box into the row, over column (a column of the grid's model).
    void place(QLineEdit* box, int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void arrange();

    QTableView* grid_;
    std::vector<std::pair<QLineEdit*, int>> boxes_;
};

} // namespace kv

#pragma once

#include <QObject>
#include <QString>

class QTableView;

namespace kv {

// The columns of a grid: each showing of its window fits them to their titles and, once
// rows have come, to their contents, no column wider than MaxWidth; rows read later (a new
// search) only widen a column that is too narrow for them, so columns never jump back. The
// last column stretches over the rest. Widths the user sets by hand are kept between runs,
// per grid (the window's and the grid's object names), in the user's own settings file, and
// are then used instead of fitting.
class GridColumns : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxWidth = 320;

    // Attaches to grid (which owns the result); the grid's model must be set.
    static GridColumns* attach(QTableView* grid);

    // Where the widths are kept: "Karvola/sutunlar.ini" in the user's configuration folder.
    static QString storePath();
    QString key() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit GridColumns(QTableView* grid);
    bool resizable(int column) const;
    bool restore();
    void fit(bool widenOnly = false);
    void rowsCame();
    void userResized(int column, int width);

    QTableView* grid_;
    bool shown_ = false;
    bool fitted_ = false; // fitted to contents for this showing
    bool userSet_ = false; // widths the user chose: never fitted over
    bool applying_ = false; // our own resizes are not the user's
};

} // namespace kv

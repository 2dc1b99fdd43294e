#pragma once

#include "cash/book/CashFilter.h"
#include "cash/book/CashMovement.h"

#include <functional>
#include <vector>

namespace kv::db {
class Database;
}

namespace kv {

class Clock;
class MessageService;

// The till balance and today's cash, shown beside the list.
struct CashFigures {
    Money kasa; // all dates, of the chosen money type (every type for "Tümü")
    Money girenNakit; // today's cash in, whatever the filters
    Money cikanNakit; // today's cash out
    Money kalanNakit() const { return girenNakit - cikanNakit; }
};

// Sums of the rows the list's conditions select.
struct CashTotals {
    Money giren;
    Money cikan;
    Money bakiye() const { return giren - cikan; }
};

// The columns the list can be ordered by, in the grid's order.
enum class CashColumn { Tarih, Saat, Tur, Tip, Aciklama, Giren, Cikan };

// The cash book: the movements of a date range under its filters, the figures, deleting,
// and the rows the entry windows add or correct. Questions go through the message service;
// "today" comes from the clock.
class CashBook {
public:
    CashBook(db::Database& db, MessageService& messages, Clock& clock);

    // Showing the window: the table made sure of, both dates today, empty money types
    // become "Nakit", then the list and the figures.
    void open();
    void close();
    bool isOpen() const { return open_; }

    const CashFilter& filter() const { return filter_; }
    // A changed filter reads the list and the figures again (only while open).
    void setFilter(const CashFilter& filter);

    void refresh(); // the list, then the figures
    void refreshFigures();

    const std::vector<CashMovement>& rows() const { return rows_; }
    const CashMovement* findRow(qint64 kimlik) const;
    const CashFigures& figures() const { return figures_; }
    // The sums of the rows under the current conditions, read from the data file.
    CashTotals totals() const;

    // Orders the listed rows by a column, ascending (texts in Turkish order); stable.
    void sortBy(CashColumn column);

    // Asks, then deletes the row and refreshes the figures. False when nothing was deleted.
    bool deleteRow(qint64 kimlik);
    // Asks twice; only Yes to both empties the table and reads the list again.
    bool deleteAll();
    // Rows without a money type get this one; the list is read again.
    void setEmptyTypes(const QString& tip);

    // The entry windows' writes. The row stays in the list, where it is, until the list is
    // next read, even outside the filters; the figures are read again.
    qint64 add(const CashMovement& movement);
    void correct(qint64 kimlik, const CashMovement& movement);

    // Called after the rows or figures changed.
    void setChangedListener(std::function<void()> listener) { changed_ = std::move(listener); }

private:
    void readRows();
    void notify();

    db::Database& db_;
    MessageService& messages_;
    Clock& clock_;
    CashFilter filter_;
    std::vector<CashMovement> rows_;
    CashFigures figures_;
    bool open_ = false;
    std::function<void()> changed_;
};

} // namespace kv

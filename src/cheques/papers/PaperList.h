#pragma once

#include "base/db/Query.h"
#include "base/format/Money.h"
#include "cheques/papers/PaperFilter.h"
#include "cheques/papers/PaperRows.h"

#include <memory>

namespace kv {

// The sums beside the list: received and issued papers among the listed rows.
struct PaperTotals {
    Money alinan;
    Money verilen;
};

// A book's list: every column of its table under the filters, by due date, with the two
// totals. State changes and deletions act on a row by its key; a row that is gone (deleted
// elsewhere in the meantime) is left alone without a word. Only the keys, kinds and amounts
// are read with the list; the rest of a row when it is shown, printed or picked.
class PaperList {
public:
    PaperList(db::Database& db, const PaperTable& table);

    const PaperTable& table() const { return table_; }
    const PaperRows& rows() const { return rows_; }
    db::Database& database() const { return db_; }
    bool isOpen() const { return rows_.isActive(); }

    // Reads the rows again under the filter, ordered by the due date, and sums them.
    void refresh(const PaperFilter& filter);
    void refresh() { refresh(filter_); }
    void close();
    const PaperFilter& filter() const { return filter_; }
    const PaperTotals& totals() const { return totals_; }

    // Orders the listed rows by a column, ascending; the totals stay.
    void sortBy(const QString& column);
    // Every column of every listed row, in the list's order (for printing).
    std::unique_ptr<db::Query> readAll() const;
    // Every column of one paper; false when it is gone.
    bool read(qint64 kimlik, db::Query& into) const;

    // The key of the row at a list position, 0 when there is none.
    qint64 kimlikAt(int position) const;
    // True when the row with this key is listed.
    bool locate(qint64 kimlik);

    // Sets Durumu of one row and reads the list again; false when the row is gone.
    bool setState(qint64 kimlik, const QString& durum);
    // Deletes one row and reads the list again; false when the row is gone.
    bool remove(qint64 kimlik);
    // Deletes every row of the table, whatever the filters show; the list is read again.
    int removeAll();

private:
    db::Database& db_;
    const PaperTable& table_;
    PaperFilter filter_;
    QString sortSpec_; // empty: by due date
    PaperRows rows_;
    PaperTotals totals_;
};

} // namespace kv

#pragma once

#include <QString>
#include <vector>

namespace kv {

namespace db {
class Database;
}

// What the finder's grid shows of a supplier.
struct SupplierLine {
    qint64 kimlik = 0;
    QString adi;
    QString sektoru;
    QString kisiAdi;
    QString kisiSoyadi;
};

// The supplier finder's list. Each search replaces the whole list: the name box lists the
// suppliers whose name begins with the text, by name; the sector and contact boxes list
// those whose column begins with theirs, in the table's own order, and every supplier when
// their box is empty. Typed text is bound, its "%" and "_" taken literally.
class SupplierSearch {
public:
    enum class Column { Sektoru, KisiAdi, KisiSoyadi };

    explicit SupplierSearch(db::Database& db) : db_(db) { }

    // Every supplier by name (the finder on show).
    void all();
    void byName(const QString& text);
    void by(Column column, const QString& text);

    int count() const { return static_cast<int>(lines_.size()); }
    const SupplierLine& line(int position) const;
    const std::vector<SupplierLine>& lines() const { return lines_; }

    // The current row: the supplier a handover gives. -1 on an empty list.
    int position() const { return current_; }
    void moveTo(int position);
    qint64 currentKimlik() const { return current_ < 0 ? 0 : lines_[static_cast<size_t>(current_)].kimlik; }
    // Takes a deleted supplier off the list; the current row becomes the one after it, or
    // the new last row.
    void forget(qint64 kimlik);

private:
    void run(const QString& where, const QString& param, const QString& value, bool byName);

    db::Database& db_;
    std::vector<SupplierLine> lines_;
    int current_ = -1;
};

} // namespace kv

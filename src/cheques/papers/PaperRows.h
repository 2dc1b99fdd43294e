#pragma once

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace kv {

namespace db {
class Database;
}

// The rows of a book's list in the list's order: the keys are read at once, every column of
// a row only when it is shown, a block of rows at a time, so that opening a book of tens of
// thousands of papers does not copy every one of them first. A row deleted since the keys
// were read shows empty.
class PaperRows {
public:
    PaperRows(db::Database& db, QString table);

    // Every column of the table, in the order "Select *" gives them.
    void open(std::vector<qint64> keys);
    void close();
    bool isActive() const { return active_; }

    int recordCount() const { return static_cast<int>(keys_.size()); }
    const QStringList& fieldNames() const { return columns_; }
    // Case-insensitive; -1 when unknown.
    int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    QVariant valueAt(int position, int column) const;
    qint64 keyAt(int position) const { return keys_[static_cast<size_t>(position)]; }
    const std::vector<qint64>& keys() const { return keys_; }

private:
    using Row = std::vector<QVariant>;
    void readBlock(size_t block) const;

    db::Database& db_;
    QString table_;
    QStringList columns_;
    QHash<QString, int> index_;
    std::vector<qint64> keys_;
    bool active_ = false;
    mutable std::vector<std::unique_ptr<std::vector<Row>>> blocks_;
};

} // namespace kv

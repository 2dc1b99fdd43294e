#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

namespace kv::jet {

// Column types of the Jet 4 format, by their codes in the table definition.
enum class Type : std::uint8_t {
    Bool = 0x01,
    Int16 = 0x03,
    Long = 0x04,
    Money = 0x05,
    Double = 0x07,
    DateTime = 0x08,
    Text = 0x0A,
    Ole = 0x0B,
    Memo = 0x0C,
};

struct Column {
    QString name;
    Type type;
    int chars = 0; // Text: the most characters
    bool counter = false; // a Long numbered by the file
};

struct Table {
    QString name;
    std::vector<Column> columns;
};

// A value for one column: integers for Bool, Int16, Long and Money (ten-thousandths),
// doubles for Double and DateTime (days since 30.12.1899), text for Text and Memo.
using Value = std::variant<std::monostate, std::int64_t, double, QString>;

struct WriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Days since 30.12.1899 with the time as the fraction, as Jet keeps a date; before that day
// the whole days count back while the time still counts forward.
double jetDate(const QDateTime& when);

// Writes an Access 2000 (Jet 4) database file: a header with an optional database password,
// the system catalog, and the given tables with their rows, each table's pages listed in its
// usage map. No indexes: readers scan the tables. Pages go to the disk as they fill, so a
// file of any size takes little memory.
class JetWriter {
public:
    static constexpr int PageSize = 4096;

    JetWriter(const QString& path, std::vector<Table> tables, const QString& password = QString(),
              const QDateTime& created = QDateTime(QDate(2010, 1, 4), QTime(9, 30)));
    ~JetWriter();
    JetWriter(const JetWriter&) = delete;
    JetWriter& operator=(const JetWriter&) = delete;

    // Appends one row to the table at index table; values in the table's column order.
    void addRow(int table, const std::vector<Value>& values);
    // Writes the catalog, the table definitions and the usage maps, and closes the file.
    void finish();

private:
    struct Page;
    struct TableState;
    QByteArray packRow(TableState& t, const std::vector<Value>& values);
    QByteArray memoField(const QString& text);
    std::uint32_t placeLongValue(const QByteArray& bytes);
    void putRow(TableState& t, Page& page, const QByteArray& row);
    void writePage(std::uint32_t number, const QByteArray& bytes);
    QByteArray tableDefinition(const TableState& t, bool system, std::uint32_t usedMap, std::uint32_t freeMap) const;
    QByteArray header() const;
    std::uint32_t newPage() { return nextPage_++; }

    QFile file_;
    QString password_;
    QDateTime created_;
    std::vector<TableState> tables_;
    std::unique_ptr<Page> longValues_;
    std::uint32_t nextPage_ = 0;
    bool finished_ = false;
};

} // namespace kv::jet

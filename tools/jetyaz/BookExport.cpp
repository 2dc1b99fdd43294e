/*
 * Copies the books of an open SQLite data file into a new Jet file. A first pass goes through the
 * known layout, leaves out what the source lacks and settles each column's type by looking at the
 * stored values. The second pass reads the rows in rowid order, converts each cell and hands it to
 * JetWriter. The types must be settled first, because the writer takes its table definitions when
 * it is built and jetValue converts by them.
 */
#include "BookExport.h"

#include "JetWriter.h"
#include "base/db/Database.h"
#include "base/format/Money.h"
#include "import/BookLayout.h"

#include <QDateTime>

namespace kv::jet {

namespace {

using import::ColumnKind;

// kind is what the layout says, type is what the column gets in the target. They part when stray
// values turn a column into text, and jetValue then needs both.
struct SourceColumn {
    QString name;
    ColumnKind kind;
    Type type;
};

Type jetType(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Counter:
    case ColumnKind::Long:
        return Type::Long;
    case ColumnKind::Text:
        return Type::Text;
    case ColumnKind::Memo:
        return Type::Memo;
    case ColumnKind::Money:
        return Type::Money;
    case ColumnKind::Double:
        return Type::Double;
    case ColumnKind::Date:
        return Type::DateTime;
    case ColumnKind::YesNo:
        return Type::Bool;
    }
    return Type::Text;
}

// The length after trimming decides the form: 2026-11-01 becomes midnight, and a longer text is
// cut to 19 characters, which drops fractions of a second. A text such as 2026-11-01 08:30 fits
// neither form and gives an invalid date, which keepsItsType looks for.
QDateTime storedDate(const QString& text)
{
    const QString t = text.trimmed();
    if (t.size() > 10) return QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return QDateTime(QDate::fromString(t, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
}

// True when every value of the column has the stored form of its kind.
bool keepsItsType(db::Database& db, const QString& table, const QString& column, ColumnKind kind)
{
    // SQLite can hold a value of another type than its column declares, so the stored values are
    // asked and not the declaration. Nulls fit each kind.
    switch (kind) {
    case ColumnKind::Counter:
    case ColumnKind::Long:
    case ColumnKind::Money:
    case ColumnKind::YesNo:
        return db.scalar(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE typeof(\"%2\") NOT IN ('integer', 'null')")
                                 .arg(table, column))
                       .toLongLong() == 0;
    // Whole numbers may be stored as integers in such a column, and they convert to double.
    case ColumnKind::Double:
        return db.scalar(QStringLiteral(
                                 "SELECT count(*) FROM \"%1\" WHERE typeof(\"%2\") NOT IN ('integer', 'real', 'null')")
                                 .arg(table, column))
                       .toLongLong() == 0;
    case ColumnKind::Date: {
        db::Statement st(
                db, QStringLiteral("SELECT DISTINCT \"%1\" FROM \"%2\" WHERE \"%1\" IS NOT NULL").arg(column, table));
        while (st.step())
            if (!storedDate(st.value(0).toString()).isValid()) return false;
        return true;
    }
    default:
        return true;
    }
}

// The alternative returned has to be the one packRow reads for the column's type: a whole number,
// a double or a text. Null becomes monostate.
Value jetValue(const SourceColumn& c, const QVariant& v)
{
    if (v.isNull()) return std::monostate {};
    switch (c.type) {
    case Type::Bool:
    case Type::Int16:
    case Type::Long:
    case Type::Money:
        return std::int64_t(v.toLongLong());
    case Type::Double:
        return v.toDouble();
    case Type::DateTime:
        return jetDate(storedDate(v.toString()));
    case Type::Text:
        // An amount kept as text reads as it was typed, in Turkish.
        if (c.kind == ColumnKind::Money && v.typeId() == QMetaType::LongLong)
            return Money::fromRaw(v.toLongLong()).toString(4);
        return v.toString();
    case Type::Memo:
        return v.toString();
    case Type::Ole:
        break;
    }
    return std::monostate {};
}

} // namespace

void writeBooks(db::Database& source, const QString& target, const QString& password)
{
    // The three lists run side by side: one index means the same table in each of them and in the
    // writer.
    std::vector<Table> tables;
    std::vector<std::vector<SourceColumn>> columns;
    std::vector<QString> names;
    for (const import::BookTable& book : import::bookTables()) {
        const QString name = QLatin1String(book.name);
        if (!source.tableExists(name)) continue;
        Table table {name, {}};
        std::vector<SourceColumn> read;
        for (const import::BookColumn& c : book.columns) {
            const QString column = QLatin1String(c.name);
            if (!source.columnExists(name, column)) continue;
            const bool typed = keepsItsType(source, name, column, c.kind);
            const Type type = typed ? jetType(c.kind) : Type::Text;
            // Text needs a length, 255 where the layout gives none; other types get 0. A counter
            // column that fell back to text loses its counter mark, since packRow expects whole
            // numbers there.
            table.columns.push_back({column, type, type == Type::Text ? (c.chars ? c.chars : 255) : 0,
                                     typed && c.kind == ColumnKind::Counter});
            read.push_back({column, c.kind, type});
        }
        tables.push_back(std::move(table));
        columns.push_back(std::move(read));
        names.push_back(name);
    }

    // The writer gets its own copy of tables, so the loop below can still use the list's size.
    JetWriter writer(target, tables, password);
    for (size_t t = 0; t < tables.size(); ++t) {
        QStringList list;
        for (const SourceColumn& c : columns[t]) list << QLatin1Char('"') + c.name + QLatin1Char('"');
        db::Statement st(
                source,
                QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid").arg(list.join(QLatin1Char(',')), names[t]));
        std::vector<Value> values(columns[t].size());
        while (st.step()) {
            // The SELECT names the columns in the order of columns[t], so i fits the result, the
            // conversion and the writer's definition alike.
            for (size_t i = 0; i < columns[t].size(); ++i)
                values[i] = jetValue(columns[t][i], st.value(static_cast<int>(i)));
            writer.addRow(static_cast<int>(t), values);
        }
    }
    // The definitions, catalog and header are written here; without this call the target is no
    // readable database.
    writer.finish();
}

} // namespace kv::jet

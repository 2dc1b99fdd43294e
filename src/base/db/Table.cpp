/*
 * Holds a table's rows in memory and writes changes to the current row back one at a time. open
 * loads the rows; append or edit starts a change, setField alters the row in memory and marks its
 * column in dirty_, and post writes just the marked columns while cancel undoes them. state_
 * decides which calls are allowed, and post and cancel bring an open table back to Browse.
 */
#include "base/db/Table.h"

#include "base/format/RunFormats.h"

namespace kv::db {

namespace {
// Inner quotes are dropped so that a name cannot end its own quoting.
QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).remove(QLatin1Char('"')) + QLatin1Char('"');
}
} // namespace

void Table::open()
{
    reset();
    if (!db_.tableExists(table_)) throw DbError(QStringLiteral("Tablo bulunamadı: ") + table_);
    // An empty key_ still allows reading and appending, but post of a changed row and remove
    // refuse, having no way to name one row.
    key_ = db_.keyColumn(table_);
    // By key; a table without one in the order it is stored.
    const QString order = key_.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + quoted(key_);
    Statement st(db_, QStringLiteral("SELECT * FROM %1%2").arg(quoted(table_), order));
    QStringList columns;
    for (int i = 0; i < st.columnCount(); ++i) columns << st.columnName(i);
    std::vector<Row> rows;
    while (st.step()) {
        Row row;
        for (int i = 0; i < columns.size(); ++i) row.push_back(st.value(i));
        rows.push_back(std::move(row));
    }
    load(std::move(columns), std::move(rows));
    state_ = State::Browse;
    dirty_.clear();
}

void Table::close()
{
    reset();
    state_ = State::Inactive;
    dirty_.clear();
}

void Table::refresh()
{
    QVariant key;
    // Taken before open replaces the rows. open also drops any change not yet posted.
    if (!key_.isEmpty() && !isEmpty()) key = field(key_).value();
    open();
    if (!key.isValid()) return;
    // If the row is gone, the position stays where open left it.
    const int k = fieldIndex(key_);
    for (int i = 0; i < recordCount(); ++i)
        if (valueAt(i, k) == key) {
            moveTo(i);
            return;
        }
}

void Table::append()
{
    if (state_ == State::Inactive) throw DbError(QStringLiteral("Tablo açık değil: ") + table_);
    // A change still under way is written first; if that throws, no new row is added.
    if (state_ != State::Browse) post();
    // The blank row has a place for every column, so setField can index it; columns never set stay
    // out of the INSERT.
    appendRow(Row(static_cast<size_t>(columns_.size())));
    dirty_.clear();
    state_ = State::Insert;
}

void Table::edit()
{
    if (state_ == State::Inactive) throw DbError(QStringLiteral("Tablo açık değil: ") + table_);
    // A second call must not overwrite saved_, which holds the row as it was before the change.
    if (state_ != State::Browse) return;
    saved_ = currentRow();
    dirty_.clear();
    state_ = State::Edit;
}

void Table::setField(const QString& name, const QVariant& value)
{
    if (state_ != State::Insert && state_ != State::Edit)
        throw DbError(QStringLiteral("Kayıt düzenleme durumunda değil."));
    const int i = fieldIndex(name);
    if (i < 0) throw DbError(QStringLiteral("Alan bulunamadı: ") + name);
    // Stored the way the data layer binds it, so that reading back gives the same type.
    QVariant stored = value;
    switch (value.typeId()) {
    case QMetaType::Bool:
        stored = QVariant(qlonglong(value.toBool() ? 1 : 0));
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        stored = QVariant(value.toLongLong());
        break;
    case QMetaType::QDate:
        stored = value.toDate().isValid() ? QVariant(dbDate(value.toDate())) : QVariant();
        break;
    case QMetaType::QDateTime:
        stored = value.toDateTime().isValid() ? QVariant(dbDateTime(value.toDateTime())) : QVariant();
        break;
    default:
        break;
    }
    currentRowMutable()[static_cast<size_t>(i)] = stored;
    // Marks the column, so post writes it even when the value is the same as before.
    dirty_.insert(i);
}

void Table::post()
{
    if (state_ == State::Browse || state_ == State::Inactive) return;
    Row& row = currentRowMutable();
    if (state_ == State::Insert) {
        QStringList names, holders;
        for (int i : dirty_) {
            names << quoted(columns_[i]);
            // Holders are numbered by place in the list, not by column: columns 1 and 3 become ?1
            // and ?2. The bind loop walks the unchanged dirty_ in the same order.
            holders << QStringLiteral("?%1").arg(names.size());
        }
        // An INSERT with an empty column list is not valid SQL, so a row with nothing set takes
        // this form.
        const QString sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table_))
                                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                      .arg(quoted(table_), names.join(QLatin1Char(',')),
                                                           holders.join(QLatin1Char(',')));
        Statement st(db_, sql);
        int position = 1;
        for (int i : dirty_) st.bind(position++, row[static_cast<size_t>(i)]);
        st.step();
        // Read the stored row back: the key and any default the file gave it.
        if (!key_.isEmpty()) {
            // Must directly follow the insert, as the connection remembers only the latest key.
            const qint64 key = db_.lastInsertId();
            Statement back(db_, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?1").arg(quoted(table_), quoted(key_)));
            back.bind(1, QVariant(static_cast<qlonglong>(key)));
            if (back.step())
                for (int i = 0; i < columns_.size(); ++i) row[static_cast<size_t>(i)] = back.value(i);
        }
    } else if (!dirty_.empty()) {
        if (key_.isEmpty()) throw DbError(QStringLiteral("Anahtarsız tablo düzenlenemez: ") + table_);
        QStringList sets;
        int position = 1;
        for (int i : dirty_) sets << QStringLiteral("%1 = ?%2").arg(quoted(columns_[i])).arg(position++);
        Statement st(db_, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?%4")
                                  .arg(quoted(table_), sets.join(QLatin1Char(',')), quoted(key_))
                                  .arg(position));
        position = 1;
        for (int i : dirty_) st.bind(position++, row[static_cast<size_t>(i)]);
        // The key comes from saved_, so the row is found even when the key field itself was
        // changed.
        st.bind(position, saved_[static_cast<size_t>(fieldIndex(key_))]);
        st.step();
    }
    // Reached only when the write did not throw; after a failure the state and marks remain, so
    // the change can be posted again or cancelled.
    dirty_.clear();
    state_ = State::Browse;
}

void Table::cancel()
{
    if (state_ == State::Insert)
        removeCurrent();
    else if (state_ == State::Edit)
        currentRowMutable() = saved_;
    dirty_.clear();
    if (state_ != State::Inactive) state_ = State::Browse;
}

void Table::remove()
{
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (key_.isEmpty()) throw DbError(QStringLiteral("Anahtarsız tablo düzenlenemez: ") + table_);
    // Puts the saved row back first, so the DELETE uses the stored key and not an edited one.
    if (state_ == State::Edit) cancel();
    Statement st(db_, QStringLiteral("DELETE FROM %1 WHERE %2 = ?1").arg(quoted(table_), quoted(key_)));
    st.bind(1, field(key_).value());
    st.step();
    // Memory follows the file: if the DELETE throws, the row stays in view.
    removeCurrent();
}

} // namespace kv::db

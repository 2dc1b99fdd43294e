/*
 * Keeps a filtered list of papers as an ordered set of keys plus two totals, and changes the table
 * behind it. refresh() has to run first to fill the keys; sortBy() then reorders them, and
 * readAll() repeats the same filter and order for full rows. Each change of state or deletion ends
 * in a refresh, which also returns the list to due-date order.
 */
#include "cheques/papers/PaperList.h"

namespace kv {

namespace {

// The key settles the order of papers due on the same day, so that the list and its printout
// agree.
QString orderOf(const PaperTable& table)
{
    return QStringLiteral(" ORDER BY %1 ASC, Kimlik ASC").arg(table.dateColumn);
}

} // namespace

PaperList::PaperList(db::Database& db, const PaperTable& table) : db_(db), table_(table), rows_(db, table.table) { }

void PaperList::refresh(const PaperFilter& filter)
{
    filter_ = filter;
    sortSpec_.clear();
    const SqlCondition condition = paperCondition(table_, filter);
    // Keys and totals are emptied before the read, so a read that fails does not leave the old
    // rows under the new filter.
    rows_.close();
    totals_ = {};
    // The keys in the list's order and what the totals need; the rest as the rows are shown.
    db::Statement st(db_, QStringLiteral("SELECT Kimlik, %1, Tutar FROM %2").arg(table_.kindColumn, table_.table) +
                                  condition.where + orderOf(table_));
    for (auto it = condition.params.begin(); it != condition.params.end(); ++it) st.bind(it.key(), it.value());
    std::vector<qint64> keys;
    // The kinds are compared as UTF-8 bytes, without building a QString per row. A row of neither
    // kind is listed but enters neither total.
    const QByteArray received = receivedKind().toUtf8(), issued = issuedKind().toUtf8();
    PaperTotals totals;
    while (st.step()) {
        keys.push_back(st.value(0).toLongLong());
        const std::string_view kind = st.textOf(1);
        if (kind == received.constData())
            totals.alinan += Money::fromRaw(st.value(2).toLongLong());
        else if (kind == issued.constData())
            totals.verilen += Money::fromRaw(st.value(2).toLongLong());
    }
    rows_.open(std::move(keys));
    totals_ = totals;
}

void PaperList::close()
{
    rows_.close();
    sortSpec_.clear();
    totals_ = {};
}

void PaperList::sortBy(const QString& column)
{
    // The column name becomes part of the SQL text, so only a field of the table gets past this
    // point.
    if (!isOpen() || !rows_.hasField(column)) return;
    // The column alone, sorted as a list of every column sorts it: the same order.
    const QString name = rows_.fieldNames()[rows_.fieldIndex(column)];
    const SqlCondition condition = paperCondition(table_, filter_);
    db::Query q(db_);
    q.add(QStringLiteral("SELECT Kimlik, %1 FROM %2").arg(name, table_.table) + condition.where);
    q.add(orderOf(table_));
    condition.bind(q);
    q.open();
    // Remembered for readAll(), which has to sort its rows the same way.
    sortSpec_ = name + QStringLiteral(" ASC");
    q.sort(sortSpec_);
    std::vector<qint64> keys;
    keys.reserve(static_cast<size_t>(q.recordCount()));
    for (int i = 0; i < q.recordCount(); ++i) keys.push_back(q.valueAt(i, 0).toLongLong());
    rows_.open(std::move(keys));
}

std::unique_ptr<db::Query> PaperList::readAll() const
{
    auto q = std::make_unique<db::Query>(db_);
    const SqlCondition condition = paperCondition(table_, filter_);
    q->add(QStringLiteral("SELECT * FROM %1").arg(table_.table) + condition.where);
    q->add(orderOf(table_));
    condition.bind(*q);
    q->open();
    if (!sortSpec_.isEmpty()) q->sort(sortSpec_);
    return q;
}

// Ignores the filter, so a paper can be read though it is not listed. The query passed in loses
// its earlier text and rows.
bool PaperList::read(qint64 kimlik, db::Query& into) const
{
    into.close();
    into.clear();
    into.add(QStringLiteral("SELECT * FROM %1 WHERE Kimlik = :prm_kimlik").arg(table_.table));
    into.setParam(QStringLiteral("prm_kimlik"), kimlik);
    into.open();
    return !into.isEmpty();
}

qint64 PaperList::kimlikAt(int position) const
{
    if (!isOpen() || position < 0 || position >= rows_.recordCount()) return 0;
    return rows_.keyAt(position);
}

bool PaperList::locate(qint64 kimlik)
{
    const auto& keys = rows_.keys();
    return kimlik != 0 && std::find(keys.begin(), keys.end(), kimlik) != keys.end();
}
// The row may leave the list and the result still be true: under the filter "Ödenmedi", a paper
// set to "Ödendi" is no longer listed.
bool PaperList::setState(qint64 kimlik, const QString& durum)
{
    if (kimlik == 0) return false;
    const int changed =
            db_.exec(QStringLiteral("UPDATE %1 SET Durumu=:prm_durum WHERE Kimlik=:prm_kimlik").arg(table_.table),
                     {{QStringLiteral("prm_durum"), durum}, {QStringLiteral("prm_kimlik"), kimlik}});
    refresh();
    locate(kimlik);
    return changed > 0;
}

bool PaperList::remove(qint64 kimlik)
{
    if (kimlik == 0) return false;
    const int changed = db_.exec(QStringLiteral("DELETE FROM %1 WHERE Kimlik=:prm_kimlik").arg(table_.table),
                                 {{QStringLiteral("prm_kimlik"), kimlik}});
    // Done even when nothing was deleted, so a row removed elsewhere disappears from the list.
    refresh();
    return changed > 0;
}

int PaperList::removeAll()
{
    // Nothing of filter_ reaches this statement; it only serves the refresh that follows.
    const int changed = db_.exec(QStringLiteral("DELETE FROM %1").arg(table_.table), {});
    refresh();
    return changed;
}

} // namespace kv

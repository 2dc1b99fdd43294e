/*
 * Serves a table's rows by their position in a list of keys. open() learns the column names once
 * and makes an empty slot for each block of 100 keys; valueAt() works out the slot and has
 * readBlock() fill it the first time one of its cells is asked for. A filled block stays until the
 * next open() or close(), so changes made in the table meanwhile do not show in it.
 */
#include "cheques/papers/PaperRows.h"

#include "base/db/Database.h"

namespace kv {

namespace {
constexpr size_t blockSize = 100;
} // namespace

PaperRows::PaperRows(db::Database& db, QString table) : db_(db), table_(std::move(table)) { }

void PaperRows::open(std::vector<qint64> keys)
{
    if (columns_.isEmpty()) {
        // The names alone: a statement prepared is not run.
        const db::Statement st(db_, QStringLiteral("SELECT * FROM %1").arg(table_));
        for (int i = 0; i < st.columnCount(); ++i) {
            columns_ << st.columnName(i);
            const QString key = columns_.back().toLower();
            if (!index_.contains(key)) index_.insert(key, i);
        }
    }
    keys_ = std::move(keys);
    blocks_.clear();
    // Rounds up so that a last, partly filled block has a slot too: 250 keys give 349 / 100 = 3
    // blocks, no keys give none.
    blocks_.resize((keys_.size() + blockSize - 1) / blockSize);
    active_ = true;
}

void PaperRows::close()
{
    keys_.clear();
    blocks_.clear();
    active_ = false;
}

int PaperRows::fieldIndex(const QString& name) const
{
    return index_.value(name.toLower(), -1);
}

QVariant PaperRows::valueAt(int position, int column) const
{
    if (position < 0 || position >= recordCount() || column < 0 || column >= columns_.size()) return {};
    const auto at = static_cast<size_t>(position);
    if (!blocks_[at / blockSize]) readBlock(at / blockSize);
    // Position 249 is place 49 of block 2.
    const Row& row = (*blocks_[at / blockSize])[at % blockSize];
    return row.empty() ? QVariant() : row[static_cast<size_t>(column)];
}

void PaperRows::readBlock(size_t block) const
{
    const size_t first = block * blockSize;
    const size_t end = std::min(keys_.size(), first + blockSize);
    QStringList params;
    QHash<qint64, size_t> placeOf;
    for (size_t i = first; i < end; ++i) {
        params << QStringLiteral(":k%1").arg(i - first);
        // The query returns rows in no promised order, so each one finds its place through its
        // key.
        placeOf.insert(keys_[i], i - first);
    }
    auto rows = std::make_unique<std::vector<Row>>(end - first);
    const int kimlik = fieldIndex(QStringLiteral("Kimlik"));
    try {
        db::Statement st(db_, QStringLiteral("SELECT * FROM %1 WHERE Kimlik IN (%2)").arg(table_, params.join(u',')));
        for (size_t i = first; i < end; ++i) st.bind(static_cast<int>(i - first + 1), keys_[i]);
        const int n = st.columnCount();
        while (st.step()) {
            Row& row = (*rows)[placeOf.value(st.value(kimlik).toLongLong())];
            row.reserve(static_cast<size_t>(n));
            for (int c = 0; c < n; ++c) row.push_back(st.value(c));
        }
    } catch (const db::DbError&) {
        // Painting cannot stop for an error: the cells stay empty, the key is still there.
    }
    // Stored after an error too: valueAt() reads the slot right away, and a failing block is not
    // queried again at every repaint.
    blocks_[block] = std::move(rows);
}

} // namespace kv

/*
 * Answers a report's requests for debtor cells. Keys and sums are returned straight from debtors_,
 * while a request for one of the four text columns makes value() call readBlock() if that row's
 * block is still unread. readBlock() fills one slot of the mutable blocks_ cache, so later
 * requests in the same block need no query.
 */
#include "customers/report/DebtorPages.h"

#include "base/db/Database.h"
#include "base/format/Money.h"
#include "base/report/Value.h"

#include <QHash>

namespace kv {

namespace {

constexpr size_t blockSize = 100;
// The order is relied on twice: each value indexes fieldNames, and Adi to TcNo must stay adjacent
// and in the order of the SELECT, because value() subtracts Adi to find the column (TcNo gives 4 -
// 1 = 3).
enum Field { Sirano, Adi, Soyadi, Cep, TcNo, ToplamTahsilat, ToplamBorc, Bakiye, FieldCount };
const char* const fieldNames[FieldCount] = {"Sirano",         "Adi",        "Soyadi", "Cep", "TcNo",
                                            "ToplamTahsilat", "ToplamBorc", "Bakiye"};

QVariant money(const std::optional<qint64>& v)
{
    return v ? report::moneyValue(Money::fromRaw(*v)) : QVariant();
}

} // namespace

// The block count rounds up: 250 debtors give (250 + 99) / 100 = 3 slots, none give 0. A null slot
// means not yet read.
DebtorPages::DebtorPages(db::Database& db, std::vector<Debtor> debtors)
        : db_(db), debtors_(std::move(debtors)), blocks_((debtors_.size() + blockSize - 1) / blockSize)
{ }

int DebtorPages::fieldIndex(const QString& name) const
{
    for (int f = 0; f < FieldCount; ++f)
        if (name.compare(QLatin1String(fieldNames[f]), Qt::CaseInsensitive) == 0) return f;
    return -1;
}

QVariant DebtorPages::value(int row, int field) const
{
    if (row < 0 || row >= rowCount()) return {};
    const auto at = static_cast<size_t>(row);
    const Debtor& d = debtors_[at];
    switch (field) {
    case Sirano:
        return d.sirano;
    case ToplamTahsilat:
        return money(d.tahsilat);
    case ToplamBorc:
        return money(d.borc);
    case Bakiye:
        return money(d.bakiye);
    case Adi:
    case Soyadi:
    case Cep:
    case TcNo:
        // Row 250 lies in block 2 at place 50.
        if (!blocks_[at / blockSize]) readBlock(at / blockSize);
        return (*blocks_[at / blockSize])[at % blockSize][static_cast<size_t>(field - Adi)];
    default:
        return {};
    }
}

void DebtorPages::readBlock(size_t block) const
{
    const size_t first = block * blockSize;
    const size_t end = std::min(debtors_.size(), first + blockSize);
    QStringList params;
    // IN promises no row order, so each result finds its place by key.
    QHash<qint64, size_t> placeOf;
    for (size_t i = first; i < end; ++i) {
        params << QStringLiteral(":k%1").arg(i - first);
        placeOf.insert(debtors_[i].sirano, i - first);
    }
    auto rows = std::make_unique<std::vector<std::array<QVariant, 4>>>(end - first);
    db::Statement st(db_, QStringLiteral("SELECT Sirano, Adi, Soyadi, Cep, TcNo FROM tblmusteri WHERE Sirano IN (%1)")
                                  .arg(params.join(u',')));
    for (size_t i = first; i < end; ++i) st.bind(static_cast<int>(i - first + 1), debtors_[i].sirano);
    while (st.step()) {
        auto& row = (*rows)[placeOf.value(st.value(0).toLongLong())];
        for (int c = 0; c < 4; ++c) row[static_cast<size_t>(c)] = st.value(c + 1);
    }
    // Keys without a result keep null cells, yet the block counts as read and is not queried
    // again.
    blocks_[block] = std::move(rows);
}

} // namespace kv

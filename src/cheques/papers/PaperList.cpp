#include "cheques/papers/PaperList.h"

namespace kv {

PaperList::PaperList(db::Database& db, const PaperTable& table) : db_(db), table_(table), rows_(db) { }

void PaperList::refresh(const PaperFilter& filter)
{
    filter_ = filter;
    const SqlCondition condition = paperCondition(table_, filter);
    rows_.close();
    rows_.clear();
    rows_.add(QStringLiteral("SELECT * FROM %1").arg(table_.table) + condition.where);
    rows_.add(QStringLiteral("ORDER BY %1 ASC, Kimlik ASC").arg(table_.dateColumn));
    condition.bind(rows_);
    rows_.open();
    sum();
}

void PaperList::close()
{
    rows_.close();
    totals_ = {};
}

void PaperList::sum()
{
    totals_ = {};
    const int kind = rows_.fieldIndex(table_.kindColumn);
    const int amount = rows_.fieldIndex(QStringLiteral("Tutar"));
    for (int i = 0; i < rows_.recordCount(); ++i) {
        const QString k = rows_.valueAt(i, kind).toString();
        const Money tutar = Money::fromRaw(rows_.valueAt(i, amount).toLongLong());
        if (k == receivedKind())
            totals_.alinan += tutar;
        else if (k == issuedKind())
            totals_.verilen += tutar;
    }
}

void PaperList::sortBy(const QString& column)
{
    if (!isOpen() || !rows_.hasField(column)) return;
    rows_.sort(column + QStringLiteral(" ASC"));
}

qint64 PaperList::kimlikAt(int position) const
{
    if (!isOpen() || position < 0 || position >= rows_.recordCount()) return 0;
    return rows_.valueAt(position, rows_.fieldIndex(QStringLiteral("Kimlik"))).toLongLong();
}

bool PaperList::locate(qint64 kimlik)
{
    for (int i = 0; i < rows_.recordCount(); ++i) {
        if (kimlikAt(i) == kimlik) {
            rows_.moveTo(i);
            return true;
        }
    }
    return false;
}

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
    refresh();
    return changed > 0;
}

int PaperList::removeAll()
{
    const int changed = db_.exec(QStringLiteral("DELETE FROM %1").arg(table_.table), {});
    refresh();
    return changed;
}

} // namespace kv

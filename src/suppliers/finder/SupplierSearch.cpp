/*
 * Reads suppliers from the database into a list in memory and keeps a current row in it. The
 * searches differ only in the condition and order they hand to run, which replaces the list and
 * puts the current row on the first line. References given out by line or lines last only until
 * the next search or forget.
 */
#include "suppliers/finder/SupplierSearch.h"

#include "base/db/Database.h"
#include "base/db/LikePattern.h"
#include "base/db/TurkishCollation.h"

#include <algorithm>

namespace kv {

void SupplierSearch::run(const QString& where, const QString& param, const QString& value, bool byName)
{
    QString sql = QStringLiteral("Select Kimlik, Adi, Sektoru, KisiAdi, KisiSoyadi From tbltedarikci");
    if (!where.isEmpty()) sql += QStringLiteral(" Where ") + where;
    // Names in the Turkish alphabet's order; the other searches keep the table's order.
    sql += byName ? QStringLiteral(" Order By Adi Collate ") + turkishCollation + QStringLiteral(", Kimlik")
                  : QStringLiteral(" Order By Kimlik");
    db::Statement st(db_, sql);
    if (!param.isEmpty()) st.bind(param, value);
    std::vector<SupplierLine> lines;
    while (st.step())
        lines.push_back({st.value(0).toLongLong(), st.value(1).toString(), st.value(2).toString(),
                         st.value(3).toString(), st.value(4).toString()});
    // Swapped in only after the last row is read, so a failing query leaves the old list and
    // current row in place.
    lines_ = std::move(lines);
    current_ = lines_.empty() ? -1 : 0;
}

void SupplierSearch::all()
{
    run(QString(), QString(), QString(), true);
}

void SupplierSearch::byName(const QString& text)
{
    const QString param = QStringLiteral("prm_adi");
    run(db::likeTest(QStringLiteral("Adi"), param), param, db::likeStartingWith(text), true);
}

void SupplierSearch::by(Column column, const QString& text)
{
    // Without a condition, suppliers whose column is null are listed too.
    if (text.isEmpty()) return run(QString(), QString(), QString(), false);
    const QString name = column == Column::Sektoru   ? QStringLiteral("Sektoru")
                         : column == Column::KisiAdi ? QStringLiteral("KisiAdi")
                                                     : QStringLiteral("KisiSoyadi");
    const QString param = QStringLiteral("prm_metin");
    run(db::likeTest(name, param), param, db::likeStartingWith(text), false);
}

const SupplierLine& SupplierSearch::line(int position) const
{
    static const SupplierLine none;
    return position < 0 || position >= count() ? none : lines_[static_cast<size_t>(position)];
}

void SupplierSearch::moveTo(int position)
{
    if (lines_.empty()) return;
    // With three lines, 7 becomes 2 and -1 becomes 0.
    current_ = std::clamp(position, 0, count() - 1);
}

void SupplierSearch::forget(qint64 kimlik)
{
    const auto it =
            std::find_if(lines_.begin(), lines_.end(), [kimlik](const SupplierLine& l) { return l.kimlik == kimlik; });
    if (it == lines_.end()) return;
    const int at = static_cast<int>(it - lines_.begin());
    lines_.erase(it);
    // With A, B, C, D and C current at 2, forgetting A moves current to 1, still C. Forgetting C
    // leaves 2, now D. With D current at 3, forgetting D is clamped to 2, the new last row.
    if (at < current_) --current_;
    current_ = lines_.empty() ? -1 : std::clamp(current_, 0, count() - 1);
}

} // namespace kv

/*
 * Holds the listed till movements in memory beside the data file and keeps the balance figures in
 * step with both. Writes go through CashMovements first and reach rows_ afterwards, so a write
 * that throws leaves the list as it was. The filter chooses the rows on a full read, while single
 * adds, corrections and deletions patch rows_ in place. Both paths end in refreshFigures, which
 * calls the listener once the list and the figures agree. open has to run before the list is used:
 * it prepares the table and the kept sums that the figures read.
 */
#include "cash/book/CashBook.h"

#include "base/db/Database.h"
#include "base/db/KeptSums.h"
#include "base/db/Query.h"
#include "base/format/RunFormats.h"
#include "base/platform/Clock.h"
#include "base/platform/MessageService.h"
#include "base/schema/Schema.h"
#include "cash/book/CashMovements.h"
#include "cash/book/CashRows.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace kv {

namespace {

// Shared by the single-row question and both questions of deleteAll.
const QString deleteTitle = QStringLiteral("Silme Onay İşlemi");

// The condition may name only columns the given table has; the kept sums work here because they
// carry Tip, Giren and Cikan like tblkasa. Without coalesce a sum over no rows would be NULL
// instead of 0.
CashTotals sumOf(db::Database& db, const SqlCondition& condition, const QString& table = QStringLiteral("tblkasa"))
{
    db::Query q(db);
    q.add(QStringLiteral("SELECT coalesce(sum(Giren), 0) AS ToplamGiren, coalesce(sum(Cikan), 0) AS ToplamCikan"));
    q.add(QStringLiteral("FROM ") + table + condition.where);
    condition.bind(q);
    q.open();
    return {q.field(QStringLiteral("ToplamGiren")).asMoney(), q.field(QStringLiteral("ToplamCikan")).asMoney()};
}

// Negative, zero or positive as a orders before, with or after b.
int compareBy(CashColumn column, const CashMovement& a, const CashMovement& b, const QCollator& collator)
{
    // Needs nothing but operator<, so dates, times and money share it: 08:30 against 09:15 gives
    // -1, the reverse gives 1, and equal values give 0.
    const auto order = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (column) {
    case CashColumn::Tarih:
        return order(a.tarih, b.tarih);
    case CashColumn::Saat:
        return order(a.saat, b.saat);
    case CashColumn::Tur:
        return collator.compare(a.tur, b.tur);
    case CashColumn::Tip:
        return collator.compare(a.tip, b.tip);
    case CashColumn::Aciklama:
        return collator.compare(a.aciklama, b.aciklama);
    case CashColumn::Giren:
        return order(a.giren, b.giren);
    case CashColumn::Cikan:
        return order(a.cikan, b.cikan);
    }
    // Reached only by a value outside the enum; all rows then count as equal and the stable sort
    // leaves them where they are.
    return 0;
}

} // namespace

CashBook::CashBook(db::Database& db, MessageService& messages, Clock& clock)
        : db_(db), messages_(messages), clock_(clock)
{ }

void CashBook::open()
{
    // The table must exist with its Tip column before the sums by type are made and before any
    // query below names Tip.
    CashMovements movements(db_);
    movements.ensureTable();
    // The whole book's sums by money type, kept up by the file itself: the balance over
    // every row is read from a few rows at each refresh. The start makes them; a file that
    // lost them since gets them again here.
    schema::ensureCashTypeSums(db_);
    // Only the dates start afresh; the description, record type and money type of an earlier
    // opening still apply.
    filter_.ilkTarih = filter_.sonTarih = clock_.today();
    // The kept sums count the rows without a type, so the fix reads the table only when it has work.
    if (db_.scalar(QStringLiteral("SELECT coalesce(sum(Adet), 0) FROM tblkasatoplam WHERE Tip IS NULL OR Tip = ''"))
                .toLongLong() > 0)
        movements.fillEmptyTypes(CashMovement::cash());
    open_ = true;
    refresh();
}

void CashBook::close()
{
    // The filter and the last figures stay, and the listener is not called.
    open_ = false;
    rows_.clear();
}

void CashBook::setFilter(const CashFilter& filter)
{
    // Kept even while closed, though open then sets both dates to today.
    filter_ = filter;
    if (open_) refresh();
}

void CashBook::refresh()
{
    // The list comes first because refreshFigures ends by calling the listener, which must find
    // the new rows already in place.
    readRows();
    refreshFigures();
}

void CashBook::readRows()
{
    rows_ = readCashRows(db_, filter_);
}

void CashBook::refreshFigures()
{
    // An empty type leaves the condition empty, so the sums of all types are added together. With
    // "Kart" chosen and 500 in against 200 out, the balance is 300, whatever the dates of the
    // filter.
    SqlCondition kasa;
    const QString type = filter_.balanceType();
    if (!type.isEmpty()) kasa = {QStringLiteral(" WHERE Tip=:prm_paratipi"), {{QStringLiteral("prm_paratipi"), type}}};
    const CashTotals all = sumOf(db_, kasa, schema::cashTypeSums().sumsTable);
    // Today's cash is read from the movements themselves, since the sums by type are not asked by
    // day. The clock is read again here, so the figures follow a change of day while the window
    // stays open.
    const CashTotals today = sumOf(db_, {QStringLiteral(" WHERE Tarih=:prm_bugun AND Tip=:prm_nakit"),
                                         {{QStringLiteral("prm_bugun"), dbDate(clock_.today())},
                                          {QStringLiteral("prm_nakit"), CashMovement::cash()}}});
    figures_ = {all.bakiye(), today.giren, today.cikan};
    notify();
}

CashTotals CashBook::totals() const
{
    // Reads the file and not rows_, so a row just added outside the filter is listed but not
    // counted here.
    return sumOf(db_, listCondition(filter_));
}

const CashMovement* CashBook::findRow(qint64 kimlik) const
{
    // The pointer leads into rows_ and must not be kept over a refresh, a sort, an add or a
    // deletion.
    const auto it =
            std::find_if(rows_.begin(), rows_.end(), [kimlik](const CashMovement& m) { return m.kimlik == kimlik; });
    return it == rows_.end() ? nullptr : &*it;
}

void CashBook::sortBy(CashColumn column)
{
    // Turkish order puts "Çek" before "Kart"; a plain comparison by character code would put it
    // after "Senet".
    QCollator collator {QLocale(QLocale::Turkish, QLocale::Turkey)};
    // Rows equal in this column keep their present order, so sorting by Tarih and then by Tip
    // leaves each type in date order. The order is not remembered: the next full read brings back
    // the one from the query.
    std::stable_sort(rows_.begin(), rows_.end(), [&](const CashMovement& a, const CashMovement& b) {
        return compareBy(column, a, b, collator) < 0;
    });
    notify();
}

bool CashBook::deleteRow(qint64 kimlik)
{
    // A key that is not listed ends here, before any question is asked.
    if (!open_ || !findRow(kimlik)) return false;
    if (!messages_.confirm(QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?"), deleteTitle,
                           MsgIcon::Information, MsgAnswer::No))
        return false;
    CashMovements(db_).remove(kimlik);
    // Taken out of the list without a new read, which would undo the chosen sort order and drop
    // added rows lying outside the filter.
    std::erase_if(rows_, [kimlik](const CashMovement& m) { return m.kimlik == kimlik; });
    refreshFigures();
    return true;
}

bool CashBook::deleteAll()
{
    if (!messages_.confirm(QStringLiteral("Dikkat Kasa tablosundaki tüm kayıtlar silinecek onaylıyor musunuz ?"),
                           deleteTitle, MsgIcon::Information, MsgAnswer::No))
        return false;
    if (!messages_.confirm(QStringLiteral("Bütün kayıtlar silinecek bu işlemin geri dönüşü yoktur. Emin misiniz ?"),
                           deleteTitle, MsgIcon::Information, MsgAnswer::No))
        return false;
    CashMovements(db_).removeAll();
    refresh();
    return true;
}

void CashBook::setEmptyTypes(const QString& tip)
{
    CashMovements(db_).fillEmptyTypes(tip);
    // A full read is needed because rows that get a type can enter or leave the list under a
    // money-type filter.
    refresh();
}

qint64 CashBook::add(const CashMovement& movement)
{
    CashMovement stored = movement;
    // Trimmed as CashMovements stores it, so the listed row equals the one in the file.
    stored.tip = stored.tip.trimmed();
    // append checks the movement and throws on a broken rule, so nothing joins the list unless it
    // was stored.
    stored.kimlik = CashMovements(db_).append(stored);
    if (open_) {
        rows_.push_back(stored);
        refreshFigures();
    }
    return stored.kimlik;
}

void CashBook::correct(qint64 kimlik, const CashMovement& movement)
{
    CashMovement stored = movement;
    stored.tip = stored.tip.trimmed();
    // The key comes from the argument; whatever key the movement carries is ignored.
    stored.kimlik = kimlik;
    CashMovements(db_).rewrite(kimlik, stored);
    const auto it =
            std::find_if(rows_.begin(), rows_.end(), [kimlik](const CashMovement& m) { return m.kimlik == kimlik; });
    // A row that is not listed is still corrected in the file; only this step is skipped.
    if (it != rows_.end()) *it = stored;
    if (open_) refreshFigures();
}

void CashBook::notify()
{
    // Calling an empty std::function would throw, and the book works without a listener.
    if (changed_) changed_();
}

} // namespace kv

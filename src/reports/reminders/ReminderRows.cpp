/*
 * Counts and lists what falls due today, or today and earlier: payment promises, notes, cheques,
 * maintenance and low stock. For the dated items, small helpers turn one flag into a WHERE text,
 * and the counts and the lists both take their condition from them, so a number and the list
 * behind it follow the same rule. Values are bound separately by name, so a helper that changes
 * its parameters needs the same change wherever they are set.
 */
#include "reminders/ReminderRows.h"

#include "balances/BalanceRows.h"
#include "db/Database.h"
#include "db/Query.h"
#include "lists/MaintenanceListReport.h"
#include "lists/ProductListReport.h"
#include "report/DataFeed.h"

namespace kv {

namespace {

// "= today" or "<= today" on a date column, today bound.
QString dueCondition(const QString& column, bool orEarlier)
{
    // Both forms use the same parameter name, so callers bind today without asking which one was
    // picked.
    return column + (orEarlier ? QStringLiteral(" <= :prm_bugun") : QStringLiteral(" = :prm_bugun"));
}

// Entries of one supplier that share entry date and promise date become one row: debts of 100 and
// 50 give a ToplamBorc of 150.
const QString supplierPromises = QStringLiteral(
    "SELECT borclutdlistesi.Adi AS Adi, borclutdlistesi.Sektoru AS Sektoru, borclutdlistesi.Telefon AS Telefon, "
    "borclutdlistesi.Bakiye AS Bakiye, Sum(OdemeSozutdListesi.Borc) AS ToplamBorc, "
    "OdemeSozutdListesi.OdemeSozuTarihi AS OdemeSozuTarihi, OdemeSozutdListesi.Tarih AS Tarih "
    "FROM borclutdlistesi INNER JOIN OdemeSozutdListesi ON borclutdlistesi.Kimlik = OdemeSozutdListesi.TedarikciKimlik "
    "WHERE %1 "
    "GROUP BY borclutdlistesi.Kimlik, borclutdlistesi.Adi, borclutdlistesi.Sektoru, borclutdlistesi.Telefon, "
    "borclutdlistesi.Bakiye, OdemeSozutdListesi.OdemeSozuTarihi, OdemeSozutdListesi.Tarih");

// Selects just the key because it is only counted; the grouping makes two promises of one customer
// with the same two dates count once.
const QString customerPromises = QStringLiteral(
    "SELECT borclulistesi.Sirano FROM borclulistesi "
    "INNER JOIN OdemeSozuListesi ON borclulistesi.Sirano = OdemeSozuListesi.Islemid "
    "WHERE %1 GROUP BY borclulistesi.Sirano, OdemeSozuListesi.Tarih, OdemeSozuListesi.OdemeSozuTarihi");

QString notesWhere(bool orEarlier)
{
    return dueCondition(QStringLiteral("OdemeTarihi"), orEarlier) + QStringLiteral(" AND Durumu = 'Ödenmedi'");
}

QString chequesWhere(bool orEarlier)
{
    // The brackets matter: AND binds tighter than OR, so without them every 'Ödenmedi' cheque
    // would match whatever its date.
    return dueCondition(QStringLiteral("KesideTarihi"), orEarlier)
           + QStringLiteral(" AND (Durumu = 'Tahsil Edilmedi' OR Durumu = 'Ödenmedi')");
}

QString maintenanceWhere(bool orEarlier)
{
    // The open-ended form has no :prm_ilk, so callers bind that parameter for the BETWEEN form
    // alone.
    return orEarlier ? QStringLiteral("BakimTarihi <= :prm_son") : QStringLiteral("BakimTarihi BETWEEN :prm_ilk AND :prm_son");
}

int countOf(db::Database& db, const QString& statement, const QVariantMap& params)
{
    // Wrapping the statement counts its result rows, so a grouped statement yields the number of
    // groups and not of the entries inside them.
    return db.scalar(QStringLiteral("SELECT count(*) FROM (") + statement + QStringLiteral(") AS t"), params).toInt();
}

} // namespace

ReminderCounts countReminders(db::Database& db, const ReminderSettings& s, const QDate& today)
{
    const QVariantMap day{{QStringLiteral("prm_bugun"), today}};
    ReminderCounts c;
    c.hesapDefteri = countOf(db, customerPromises.arg(dueCondition(QStringLiteral("OdemeSozuListesi.OdemeSozuTarihi"), s.godeme)), day);
    c.tedarikciDefteri = countOf(db, supplierPromises.arg(dueCondition(QStringLiteral("OdemeSozutdListesi.OdemeSozuTarihi"), s.tgodeme)), day);
    c.senetDefteri = countOf(db, QStringLiteral("SELECT Kimlik FROM tblsenet WHERE ") + notesWhere(s.gsenet), day);
    c.cekDefteri = countOf(db, QStringLiteral("SELECT Kimlik FROM tblcek WHERE ") + chequesWhere(s.gcek), day);
    // With today on 1 March the window ends on 15 March and, without gbakim, starts on 2 March:
    // fourteen days, today left out.
    QVariantMap period{{QStringLiteral("prm_son"), today.addDays(14)}};
    if (!s.gbakim) period.insert(QStringLiteral("prm_ilk"), today.addDays(1));
    c.bakim = countOf(db, QStringLiteral("SELECT Sirano FROM tblmusteri WHERE ") + maintenanceWhere(s.gbakim), period);
    // With the stock reminder off no query runs and stokAzalan keeps its initial value.
    if (s.gstok)
        c.stokAzalan = countOf(db, QStringLiteral("SELECT Kimlik FROM tblstok WHERE Adet < :prm_miktar"),
                               {{QStringLiteral("prm_miktar"), s.gmiktar}});
    return c;
}

std::shared_ptr<report::TableData> supplierPromisesDue(db::Database& db, bool orEarlier, const QDate& today)
{
    db::Query q(db);
    q.add(supplierPromises.arg(dueCondition(QStringLiteral("OdemeSozutdListesi.OdemeSozuTarihi"), orEarlier)));
    q.setParam(QStringLiteral("prm_bugun"), today);
    q.open();
    return rowsOf(q, {QStringLiteral("Bakiye"), QStringLiteral("ToplamBorc")});
}

void openNotesDue(db::Query& q, bool orEarlier, const QDate& today)
{
    // The query is the caller's and may hold an earlier statement, so it is cleared first; it is
    // left open for the caller to read.
    q.clear();
    q.add(QStringLiteral("SELECT * FROM tblsenet WHERE ") + notesWhere(orEarlier));
    q.setParam(QStringLiteral("prm_bugun"), today);
    q.open();
}

void openChequesDue(db::Query& q, bool orEarlier, const QDate& today)
{
    q.clear();
    q.add(QStringLiteral("SELECT * FROM tblcek WHERE ") + chequesWhere(orEarlier));
    q.setParam(QStringLiteral("prm_bugun"), today);
    q.open();
}

std::shared_ptr<report::TableData> maintenanceDue(db::Database& db, bool orEarlier, const QDate& today)
{
    db::Query q(db);
    q.add(QStringLiteral("SELECT * FROM tblmusteri WHERE ") + maintenanceWhere(orEarlier));
    // Bound under the same flag that puts :prm_ilk into the text; the two tests must stay in step.
    if (!orEarlier) q.setParam(QStringLiteral("prm_ilk"), today.addDays(1));
    q.setParam(QStringLiteral("prm_son"), today.addDays(14));
    q.open();
    return maintenanceRows(q);
}

std::shared_ptr<report::TableData> productsBelow(db::Database& db, int threshold)
{
    db::Query q(db);
    q.add(QStringLiteral("SELECT * FROM tblstok WHERE Adet < :prm_miktar"));
    q.setParam(QStringLiteral("prm_miktar"), threshold);
    q.open();
    return productListRows(q);
}

} // namespace kv

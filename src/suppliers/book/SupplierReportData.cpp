/*
 * Builds the row sets and sums behind the supplier reports: an account statement, the creditors,
 * the dues and the supplier list. Each row function assembles its SQL, binds the parameters that
 * its choices put there and hands the statement to read(), which turns money and date columns into
 * report values. The totals functions work on finished rows instead of querying again, so the sums
 * agree with what the report prints under the same choices.
 */
#include "suppliers/book/SupplierReportData.h"

#include "base/db/Database.h"
#include "base/db/TurkishCollation.h"
#include "base/db/Values.h"
#include "base/format/RunFormats.h"
#include "base/report/Value.h"
#include "base/schema/Schema.h"

namespace kv {

using report::TableData;

namespace {

// An amount that is not stored becomes zero, so a report cannot tell an entry without a running
// balance from one whose balance is 0.
QVariant money(const QVariant& stored)
{
    return report::moneyValue(db::moneyFromDb(stored).value_or(Money()));
}

// Text that does not parse to a valid date becomes an empty value instead of an invalid QDate.
QVariant date(const QVariant& stored)
{
    const QDate d = dateFromDb(stored.toString());
    return d.isValid() ? QVariant(d) : QVariant();
}

// Reads a statement into rows; converts names the money and date columns.
std::shared_ptr<TableData> read(db::Statement& st, const QStringList& fields, const QStringList& moneyFields,
                                const QStringList& dateFields)
{
    // Column c of the result is stored under fields[c], so each caller's field list must name the
    // columns in the order of its SELECT. The money and date lists are matched by name, and a
    // field in neither is passed on as it was read.
    auto out = std::make_shared<TableData>(fields);
    while (st.step()) {
        QList<QVariant> row;
        for (int c = 0; c < fields.size(); ++c) {
            const QVariant v = st.value(c);
            if (moneyFields.contains(fields[c]))
                row << money(v);
            else if (dateFields.contains(fields[c]))
                row << date(v);
            else
                row << v;
        }
        out->addRow(std::move(row));
    }
    return out;
}

} // namespace

// The balance column is the one stored by the ledger, counted over all of the supplier's entries
// in date, time and key order. With a kind or a date range chosen, it therefore does not follow
// from the printed rows alone: if a payment of 30 is left out between debts of 100 and 50, the
// balances still read 100 and 120.
std::shared_ptr<TableData> statementRows(db::Database& db, qint64 supplier, const StatementChoice& choice,
                                         bool byDateOnly)
{
    QString sql = QStringLiteral("Select FaturaNo, Aciklama, Tarih, Saat, Borc, Odeme, YuruyenBakiye "
                                 "FROM tbltedarikciislem WHERE TedarikciKimlik=:prmkimlikid");
    // Between includes both ends, so equal dates select that single day.
    if (choice.dateRange) sql += QStringLiteral(" and Tarih Between :prm_ilk and :prm_son");
    // Tests the amount itself, unlike the book's filter, which tests the other amount for zero. An
    // entry with two zero amounts is thus in neither kind here, and one with two positive amounts
    // is in both.
    if (choice.kind == StatementChoice::Kind::Debts) sql += QStringLiteral(" and Borc>0");
    if (choice.kind == StatementChoice::Kind::Payments) sql += QStringLiteral(" and Odeme>0");
    // Without the time, entries of one day come in the order of their keys. If key 1 is at 15:00
    // and key 2 at 09:00, key 1 is printed first although its balance was counted after key 2's.
    sql += byDateOnly ? QStringLiteral(" ORDER BY Tarih, Kimlik") : QStringLiteral(" ORDER BY Tarih, Saat, Kimlik");
    db::Statement st(db, sql);
    st.bind(QStringLiteral("prmkimlikid"), supplier);
    // These parameters exist in the SQL only with a date range, so binding depends on the same
    // test that added them.
    if (choice.dateRange) {
        st.bind(QStringLiteral("prm_ilk"), dbDate(choice.from));
        st.bind(QStringLiteral("prm_son"), dbDate(choice.to));
    }
    return read(st,
                {QStringLiteral("FaturaNo"), QStringLiteral("Aciklama"), QStringLiteral("Tarih"),
                 QStringLiteral("Saat"), QStringLiteral("Borc"), QStringLiteral("Odeme"),
                 QStringLiteral("YuruyenBakiye")},
                {QStringLiteral("Borc"), QStringLiteral("Odeme"), QStringLiteral("YuruyenBakiye")},
                {QStringLiteral("Tarih")});
}

// Sums the rows given, so the resulting balance covers the chosen kind and dates and can differ
// from the last running balance.
LedgerTotals statementTotals(const report::ReportData& rows)
{
    LedgerTotals t;
    for (int r = 0; r < rows.rowCount(); ++r) {
        t.borc += report::toMoney(rows.value(r, QStringLiteral("Borc")));
        t.odeme += report::toMoney(rows.value(r, QStringLiteral("Odeme")));
    }
    return t;
}

// Suppliers that share name, sector and phone are merged into one row with their sums added. The
// inner join leaves out a supplier that has no row in the totals source.
std::shared_ptr<TableData> creditorRows(db::Database& db, const QString& sector, bool bySector, bool withoutDebt)
{
    // Each supplier's kept sums first, through its key; then one row per name, sector and phone.
    QString sql = QStringLiteral(
                          "SELECT t.Adi, t.Sektoru, t.Telefon, Sum(s.Borc) AS ToplamBorc, Sum(s.Odeme) AS ToplamOdeme, "
                          "Sum(s.Borc) - Sum(s.Odeme) AS Bakiye "
                          "FROM tbltedarikci t INNER JOIN (SELECT TedarikciKimlik, coalesce(ToplamBorc, 0) AS Borc, "
                          "coalesce(ToplamOdeme, 0) AS Odeme FROM %1 AS k) s "
                          "ON t.Kimlik = s.TedarikciKimlik")
                          .arg(schema::supplierTotals(db));
    if (bySector) sql += QStringLiteral(" WHERE t.Sektoru=:prm_sektor");
    sql += QStringLiteral(" GROUP BY t.Adi, t.Sektoru, t.Telefon");
    // HAVING tests the merged sum: balances of 50 and -20 in one group give 30 and the row stays.
    // Settled and overpaid groups are dropped here, and appear only when withoutDebt is set.
    if (!withoutDebt) sql += QStringLiteral(" HAVING Sum(s.Borc) - Sum(s.Odeme) > 0");
    // arg() replaces both %1 markers, so sector and name are sorted by the same collation.
    sql += QStringLiteral(" ORDER BY t.Sektoru Collate %1, t.Adi Collate %1").arg(turkishCollation);
    db::Statement st(db, sql);
    if (bySector) st.bind(QStringLiteral("prm_sektor"), sector);
    return read(st,
                {QStringLiteral("Adi"), QStringLiteral("Sektoru"), QStringLiteral("Telefon"),
                 QStringLiteral("ToplamBorc"), QStringLiteral("ToplamOdeme"), QStringLiteral("Bakiye")},
                {QStringLiteral("ToplamBorc"), QStringLiteral("ToplamOdeme"), QStringLiteral("Bakiye")}, {});
}

// Adds up the Bakiye column as delivered. When suppliers without debt are included, an overpaid
// one has a negative balance and lowers the sum.
CreditorTotals creditorTotals(const report::ReportData& rows)
{
    CreditorTotals t;
    for (int r = 0; r < rows.rowCount(); ++r) {
        t.toplamBorc += report::toMoney(rows.value(r, QStringLiteral("ToplamBorc")));
        t.toplamOdeme += report::toMoney(rows.value(r, QStringLiteral("ToplamOdeme")));
        t.bakiye += report::toMoney(rows.value(r, QStringLiteral("Bakiye")));
    }
    return t;
}

// Gives one row per supplier, promised date and entry date: debts of 40 and 60 entered on the same
// day and promised for the same day become one row of 100. Bakiye is the supplier's own balance
// and repeats on each of its rows, so adding up that column would count it several times.
std::shared_ptr<TableData> duesRows(db::Database& db, const QDate& from, const QDate& to)
{
    // Joined on the supplier's key: by name and sector, a supplier without a sector would
    // never be found and two of one name and sector would share their debts.
    db::Statement st(
            db,
            QStringLiteral(
                    "SELECT b.Adi, b.Sektoru, b.Telefon, b.Bakiye, Sum(o.Borc) AS ToplamBorc, o.OdemeSozuTarihi, o.Tarih "
                    "FROM borclutdlistesi b INNER JOIN OdemeSozutdListesi o ON b.Kimlik = o.TedarikciKimlik "
                    "WHERE o.OdemeSozuTarihi Between :prm_ilk And :prm_son "
                    "GROUP BY b.Kimlik, b.Adi, b.Sektoru, b.Telefon, b.Bakiye, o.OdemeSozuTarihi, o.Tarih "
                    "ORDER BY o.OdemeSozuTarihi, b.Adi Collate %1, o.Tarih")
                    .arg(turkishCollation));
    // Both days belong to the range, and it is the promised payment date that is tested, not the
    // date of the entry.
    st.bind(QStringLiteral("prm_ilk"), dbDate(from));
    st.bind(QStringLiteral("prm_son"), dbDate(to));
    return read(st,
                {QStringLiteral("Adi"), QStringLiteral("Sektoru"), QStringLiteral("Telefon"), QStringLiteral("Bakiye"),
                 QStringLiteral("ToplamBorc"), QStringLiteral("OdemeSozuTarihi"), QStringLiteral("Tarih")},
                {QStringLiteral("Bakiye"), QStringLiteral("ToplamBorc")},
                {QStringLiteral("OdemeSozuTarihi"), QStringLiteral("Tarih")});
}

std::shared_ptr<TableData> supplierListRows(db::Database& db)
{
    // The order is that of the supplier keys, not of the names. With no money or date fields
    // named, read() passes the values on as they come.
    db::Statement st(db, QStringLiteral("Select Adi, Sektoru, Telefon, Cep, KisiAdi, KisiSoyadi From tbltedarikci "
                                        "Order By Kimlik"));
    return read(st,
                {QStringLiteral("Adi"), QStringLiteral("Sektoru"), QStringLiteral("Telefon"), QStringLiteral("Cep"),
                 QStringLiteral("KisiAdi"), QStringLiteral("KisiSoyadi")},
                {}, {});
}

} // namespace kv

#pragma once

#include "base/report/ReportData.h"
#include "suppliers/book/SupplierEntry.h"

#include <QDate>
#include <memory>

namespace kv {

namespace db {
class Database;
}

// What the statement window chose: all entries, debts or payments, optionally in a date
// range that includes both ends.
struct StatementChoice {
    enum class Kind { All, Debts, Payments };
    Kind kind = Kind::All;
    bool dateRange = false;
    QDate from;
    QDate to;
};

// A supplier's entries for the statement: FaturaNo, Aciklama, Tarih, Saat, Borc, Odeme,
// YuruyenBakiye (the stored running balance over all of the supplier's entries). "Borçlar"
// and "Ödemeler" leave out entries whose amount is not above zero. By date and time, or by
// date alone for the spreadsheet.
std::shared_ptr<report::TableData> statementRows(db::Database& db, qint64 supplier, const StatementChoice& choice,
                                                 bool byDateOnly = false);
LedgerTotals statementTotals(const report::ReportData& rows);

// "Alacaklı Tedarikçiler": per name, sector and phone of suppliers with entries, Adi,
// Sektoru, Telefon, ToplamBorc, ToplamOdeme and Bakiye, by sector; only those the workshop
// owes money to unless all are asked for; one sector when given.
std::shared_ptr<report::TableData> creditorRows(db::Database& db, const QString& sector, bool bySector,
                                                bool withoutDebt);
struct CreditorTotals {
    Money toplamBorc;
    Money toplamOdeme;
    Money bakiye;
};
CreditorTotals creditorTotals(const report::ReportData& rows);

// "Vadeli Borçlar Listesi": the debts due in the period of suppliers still owed money, one
// row per supplier, due date and entry date with the sum of those debts: Adi, Sektoru,
// Telefon, Bakiye, ToplamBorc, OdemeSozuTarihi, Tarih, by due date.
std::shared_ptr<report::TableData> duesRows(db::Database& db, const QDate& from, const QDate& to);

// "Tedarikçi Listesi": every supplier in the table's order.
std::shared_ptr<report::TableData> supplierListRows(db::Database& db);

} // namespace kv

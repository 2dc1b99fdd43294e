#pragma once

#include "base/report/ReportData.h"
#include "base/settings/AppSettings.h"

#include <QDate>
#include <memory>

namespace kv {

namespace db {
class Database;
class Query;
} // namespace db

// The six things the program reminds of at start, each due today or, when its setting says
// so, today or earlier. The counts and the lists behind the reminder window's buttons come
// from the same statements.
struct ReminderCounts {
    int hesapDefteri = 0; // customers' promised payments
    int tedarikciDefteri = 0; // promised payments to suppliers
    int senetDefteri = 0; // unpaid promissory notes
    int cekDefteri = 0; // cheques not cashed or paid
    int bakim = 0; // vehicles due for maintenance
    int stokAzalan = 0; // products running short (only with the stock reminder on)
    bool any() const { return hesapDefteri || tedarikciDefteri || senetDefteri || cekDefteri || bakim || stokAzalan; }
};
ReminderCounts countReminders(db::Database& db, const ReminderSettings& settings, const QDate& today);

// Suppliers' promised payments: Adi, Sektoru, Telefon, Bakiye, ToplamBorc, OdemeSozuTarihi,
// Tarih of the suppliers the workshop owes.
std::shared_ptr<report::TableData> supplierPromisesDue(db::Database& db, bool orEarlier, const QDate& today);
// Its statement, with today as :prm_bugun.
QString supplierPromises(db::Database& db, bool orEarlier);
// The same for the promises due after today.
QString supplierPromisesAfter(db::Database& db);
// Unpaid notes and uncashed or unpaid cheques falling due (whole rows), opened on the
// caller's query, for the books' own list report.
void openNotesDue(db::Query& q, bool orEarlier, const QDate& today);
void openChequesDue(db::Query& q, bool orEarlier, const QDate& today);
// Customers whose maintenance is in the next fourteen days from tomorrow, or with orEarlier
// everything up to fourteen days ahead; by maintenance date.
std::shared_ptr<report::TableData> maintenanceDue(db::Database& db, bool orEarlier, const QDate& today);
// Products with a quantity below the threshold.
std::shared_ptr<report::TableData> productsBelow(db::Database& db, int threshold);

} // namespace kv

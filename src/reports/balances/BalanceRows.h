#pragma once

#include "base/format/Money.h"
#include "base/report/ReportData.h"

#include <QDate>
#include <memory>
#include <optional>

namespace kv {

namespace db {
class Database;
}

// The figures of "Genel Rapor": counts and totals of customers, suppliers, products and
// the till. Empty sums are zero.
struct GeneralFigures {
    int musteriSayisi = 0;
    int borcluMusteri = 0;
    int alacakliMusteri = 0;
    Money musteriBorc, musteriTahsilat, musteriBakiye;
    int tedarikciSayisi = 0;
    int alacakliTedarikci = 0; // the workshop owes them
    int borcluTedarikci = 0; // they owe the workshop
    Money tedarikciBorc, tedarikciOdeme, tedarikciBakiye;
    int urunSayisi = 0;
    int eldekiUrun = 0;
    int tukenenUrun() const { return urunSayisi - eldekiUrun; }
    Money kasaGiren, kasaCikan, kasaKalan;
};
GeneralFigures generalFigures(db::Database& db);

// "Alacaklı Listesi": customers who have paid more than they owe (Adi, Soyadi, Cep,
// ToplamTahsilat, ToplamBorc, Alacak), one line per customer.
std::shared_ptr<report::TableData> customerCreditorRows(db::Database& db);

// "Özel Liste": customers who owe (optionally only those who never paid, optionally with a
// balance between two amounts, both included), by balance.
struct SpecialChoice {
    enum class Order { LargestFirst, SmallestFirst, NeverPaid };
    Order order = Order::LargestFirst;
    std::optional<std::pair<Money, Money>> range;
};
std::shared_ptr<report::TableData> specialRows(db::Database& db, const SpecialChoice& choice);

// How the promised debts of one customer, one transaction day and one promise day are
// listed: each on a line of its own ("Ödemesi Gelenler", where "İşlem Sayısı" counts them),
// or summed into one line, as the start-up reminders count and show them.
enum class PromiseLines { EachDebt, DaySums };

// Payment promises of the customers who owe: Adi, Soyadi, Cep, Bakiye, Borc, Tarih,
// OdemeSozuTarihi, by promise date. The period's ends are both included; without a start,
// every promise up to the end.
std::shared_ptr<report::TableData> promiseRows(db::Database& db, const std::optional<QDate>& from, const QDate& to,
                                               PromiseLines lines);
// Its statement, with :prm_son and, with a start, :prm_ilk.
QString customerPromises(db::Database& db, bool withStart, PromiseLines lines = PromiseLines::DaySums);
// The same for the promises due after :prm_son: taken from the kept count of every promise, they
// leave those due up to that day.
QString customerPromisesAfter(db::Database& db);

} // namespace kv

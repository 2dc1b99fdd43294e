// Fills a data file with a busy workshop's decades of data, for the benchmarks:
// 50,000 customers, 1,000,000 account rows (customer 1 alone has 10,000), 200,000 line
// items, 20,000 products, 200,000 cash rows, 5,000 suppliers with 100,000 entries, and
// 10,000 cheques and 10,000 promissory notes, and 100,000 work orders with 500,000 lines.
// "--scale N" multiplies every volume by N, except customer 1, who keeps 10,000 rows.
//
// Account rows per customer have a long tail, as in a real workshop: most customers come a
// few times, a few fleets (ten per scale step) have thousands of rows.
//
//   karvola_bench_data [--scale N] <folder>    writes <folder>/Veri.mdb and <folder>/karvola.ini
#include "BenchTiming.h"
#include "base/db/Database.h"
#include "base/format/RunFormats.h"
#include "base/install/InstallSettings.h"
#include "base/schema/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using kv::db::Database;
using kv::db::Statement;

namespace {

// Kept beside the scaled volumes because the number of fleets is worked out from it later, in
// rowsPerCustomer.
int scale = 1;
int Customers = 50000;
int AccountRows = 1000000;
constexpr int BigCustomerRows = 10000;
int LineItems = 200000;
int Products = 20000;
int CashRows = 200000;
int Suppliers = 5000;
int SupplierRows = 100000;
int Cheques = 10000;
int Notes = 10000;
int WorkOrders = 100000;
int WorkOrderLines = 500000;
constexpr int FleetsPerScale = 10;

// Multiplies the volumes in place, so a second call would multiply them again. It has to run
// before the first generator, since the generators read these globals as loop limits and as ranges
// for customer, product and order numbers.
void applyScale(int n)
{
    scale = n;
    // A volume missing from this list keeps its size at every scale. BigCustomerRows is left out
    // on purpose: customer 1 must stay comparable between files of different scale.
    for (int* volume : {&Customers, &AccountRows, &LineItems, &Products, &CashRows, &Suppliers, &SupplierRows, &Cheques,
                        &Notes, &WorkOrders, &WorkOrderLines})
        *volume *= n;
}

const char* const firstNames[] = {
        "AHMET",  "MEHMET", "AYŞE",   "FATMA",   "ALİ",      "VELİ",  "ZEYNEP",  "EMRE",     "ÖZGÜR",   "ŞÜKRÜ",
        "İSMAİL", "ÇAĞLA",  "GÜLŞEN", "HÜSEYİN", "IŞIL",     "MURAT", "MUSTAFA", "HASAN",    "İBRAHİM", "HALİL",
        "OSMAN",  "YUSUF",  "ÖMER",   "RAMAZAN", "ABDULLAH", "RECEP", "MAHMUT",  "SÜLEYMAN", "KEMAL",   "YAŞAR",
        "CEMAL",  "ERKAN",  "GÖKHAN", "SERKAN",  "BURAK",    "ÇAĞRI", "UĞUR",    "TUĞBA",    "EMİNE",   "HATİCE",
        "MERYEM", "ŞERİFE", "SULTAN", "HANİFE",  "ELİF",     "ÖZLEM", "GÜLAY",   "İPEK",     "DİLEK",   "SEVGİ",
        "BÜŞRA",  "ŞEYMA",  "IRMAK",  "ILGAZ",   "OĞUZ",     "DOĞAN", "ÇETİN",   "ERDOĞAN",  "ZEKİ",    "NURİ",
        "ŞÜKRAN", "GÜNEŞ",  "ÜMİT",   "İLKER",   "ÖZCAN",    "AYHAN", "SİBEL",   "CANSU",    "BERK",    "EGE"};
const char* const lastNames[] = {
        "YILMAZ",   "KAYA",     "DEMİR",   "ŞAHİN",     "ÇELİK",   "YILDIZ",    "ÖZTÜRK", "AYDIN",
        "ÖZDEMİR",  "ARSLAN",   "DOĞAN",   "KILIÇ",     "ASLAN",   "ÇETİN",     "KARA",   "KOÇ",
        "KURT",     "ÖZKAN",    "ŞİMŞEK",  "POLAT",     "ÖZCAN",   "KORKMAZ",   "ÇAKIR",  "ERDOĞAN",
        "YAVUZ",    "CAN",      "ACAR",    "ŞEN",       "AKTAŞ",   "GÜLER",     "YALÇIN", "GÜNEŞ",
        "BOZKURT",  "BULUT",    "KESKİN",  "ÜNAL",      "TURAN",   "GÜL",       "ÖZER",   "IŞIK",
        "KAPLAN",   "AVCI",     "SARI",    "TEKİN",     "TAŞ",     "KÖSE",      "YÜKSEL", "ATEŞ",
        "AKSOY",    "UÇAR",     "İNCE",    "DURMAZ",    "ÇİFTÇİ",  "ŞAHİNOĞLU", "İPEKÇİ", "ÖZBEK",
        "ÜSTÜNDAĞ", "GÜNDOĞDU", "IRMAKLI", "ÇAVUŞOĞLU", "KARAKUŞ", "ERGÜN",     "SOYSAL", "İLHAN"};
const char* const makes[] = {"RENAULT", "FİAT", "FORD", "TOYOTA", "VOLKSWAGEN", "HYUNDAI", "OPEL", "PEUGEOT"};
const char* const models[] = {"CLİO", "EGEA", "FOCUS", "COROLLA", "GOLF", "İ20", "ASTRA", "308"};
const char* const works[] = {"YAĞ DEĞİŞİMİ",    "FREN BALATASI", "DEBRİYAJ SETİ", "AKÜ",           "TRİGER SETİ",
                             "LASTİK DEĞİŞİMİ", "ROT BALANS",    "EGZOZ TAMİRİ",  "HAVA FİLTRESİ", "İŞÇİLİK"};
const char* const sectors[] = {"YEDEK PARÇA", "YAĞ", "LASTİK", "AKÜ", "BOYA", "ELEKTRİK"};
const char* const cashTypes[] = {"Nakit", "Kart", "Senet", "Çek"};

// One engine with a fixed seed feeds all the generators, so the same build gives the same data on
// each run. An added, removed or moved draw changes the values that come after it, and with them
// the figures measured on the file.
class Gen {
public:
    std::mt19937_64 rng {20261216};
    // Gives 0 to n - 1. n must be at least 1: zero would divide by zero.
    int upTo(int n) { return static_cast<int>(rng() % static_cast<unsigned long long>(n)); }
    // The list's length comes from its type, so a list can grow without a count to keep in step.
    // The text is decoded as UTF-8, so the literals must be stored that way for the Turkish
    // letters to survive.
    template<size_t N> QString pick(const char* const (&list)[N])
    {
        return QString::fromUtf8(list[upTo(static_cast<int>(N))]);
    }
    // Both ends can come up, hence the + 1: with from equal to to, upTo(1) gives 0 and the result
    // is that day. to must not lie before from.
    QDate dateBetween(const QDate& from, const QDate& to)
    {
        return from.addDays(upTo(static_cast<int>(from.daysTo(to)) + 1));
    }
    // A time within working hours, 08:00:00 to 18:59:59, zero-padded so that text order is also
    // time order.
    QString time()
    {
        return QStringLiteral("%1:%2:%3")
                .arg(8 + upTo(11), 2, 10, QLatin1Char('0'))
                .arg(upTo(60), 2, 10, QLatin1Char('0'))
                .arg(upTo(60), 2, 10, QLatin1Char('0'));
    }
    // Amounts are whole numbers of ten-thousandths of a unit, with a fraction in hundredths. Draws
    // of 39 and 50 give 40 * 10000 + 50 * 100 = 405000, which is 40.50. The least result is 10000,
    // so an amount is never zero.
    qint64 money(int maxUnits) { return static_cast<qint64>(1 + upTo(maxUnits)) * 10000 + upTo(100) * 100; }
};

// Runs a prepared insert for one row and makes it ready for the next. The values go in by
// position, so their order must match the statement's placeholders, not the order in which they
// were worked out.
void insertAll(Statement& st, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i) st.bind(i + 1, values[i]);
    st.step();
    st.reset();
}

// Fixed days rather than today's date, so the data does not depend on when the program is run.
const QDate firstDay(2000, 1, 1);
const QDate lastDay(2026, 12, 16);

// No key is given in the insert. The account rows and work orders name customers simply as 1 to
// Customers, so they count on an empty table that numbers its rows from 1.
void customers(Database& db, Gen& g)
{
    Statement st(
            db,
            QStringLiteral(
                    "INSERT INTO tblmusteri (Adi, Soyadi, Firma, Lakabi, Telefon, Cep, Fax, TcNo, Email, SasiNo, Grubu, "
                    "Adres, Aciklama, YuruyenBakiyeHesapla, BakimTarihi) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,1,?14)"));
    for (int i = 1; i <= Customers; ++i) {
        // Draws of 32, 45 and 678 give (532)045-0678; the padding keeps each number the same
        // length.
        const QString cep = QStringLiteral("(5%1)%2-%3")
                                    .arg(g.upTo(100), 2, 10, QLatin1Char('0'))
                                    .arg(g.upTo(1000), 3, 10, QLatin1Char('0'))
                                    .arg(g.upTo(10000), 4, 10, QLatin1Char('0'));
        // A province number from 01 to 81, three letters and an unpadded number below 1000, such
        // as "34 ABC 7".
        const QString plate = QStringLiteral("%1 %2%3%4 %5")
                                      .arg(1 + g.upTo(81), 2, 10, QLatin1Char('0'))
                                      .arg(QChar(u'A' + g.upTo(26)))
                                      .arg(QChar(u'A' + g.upTo(26)))
                                      .arg(QChar(u'A' + g.upTo(26)))
                                      .arg(g.upTo(1000));
        // About one customer in three gets a date, the others an empty value. The range runs past
        // lastDay, so both earlier and later dates occur.
        const QVariant bakim =
                g.upTo(3) == 0 ? QVariant(g.dateBetween(QDate(2026, 1, 1), QDate(2027, 12, 31))) : QVariant();
        // The column names do not tell what goes in: the make lands in Lakabi, the model in
        // Telefon, the plate in TcNo and "M" with the customer's number in Email.
        insertAll(st, {g.pick(firstNames), g.pick(lastNames), QString(), g.pick(makes), g.pick(models), cep,
                       QString::number(g.upTo(300000)), plate, QStringLiteral("M%1").arg(i),
                       QStringLiteral("VF1%1").arg(i, 14, 10, QLatin1Char('0')), QString(), QStringLiteral("İSTANBUL"),
                       QString(), bakim});
    }
}

// How many account rows each customer has: customer 1 the heavy one, then the fleets with
// one to five thousand rows each, and the rest shared by a skewed (log-normal) weight, so
// most have a handful and some a few hundred.
std::vector<int> rowsPerCustomer(Gen& g)
{
    // Indexed by customer number, so slot 0 stays unused. A zero also means "no share given yet"
    // in the steps below.
    std::vector<int> count(static_cast<size_t>(Customers) + 1, 0);
    count[1] = BigCustomerRows;
    int left = AccountRows - BigCustomerRows;
    const int fleets = FleetsPerScale * scale;
    for (int f = 0; f < fleets; ++f) {
        // Gives 2 to Customers, so customer 1 can't be drawn and keeps its own count.
        const int c = 2 + g.upTo(Customers - 1);
        // A customer drawn twice is skipped, not drawn again, so there can be slightly fewer
        // fleets than asked for.
        if (count[static_cast<size_t>(c)] != 0) continue;
        // 1000 to 4999 rows, cut to what is left so that left can't fall below zero.
        count[static_cast<size_t>(c)] = std::min(left, 1000 + g.upTo(4000));
        left -= count[static_cast<size_t>(c)];
    }
    // The median weight is 1 and the mean about 2.3, which gives the long tail. The standard does
    // not fix how this distribution uses the engine, so another standard library may give other
    // counts from the same seed.
    std::lognormal_distribution<double> skew(0.0, 1.3);
    std::vector<double> weight(count.size(), 0.0);
    double total = 0;
    // Fleets keep weight 0, and so does customer 1; the loops below tell them apart by that.
    for (size_t c = 2; c < count.size(); ++c)
        if (count[c] == 0) total += weight[c] = skew(g.rng);
    // Floors first, then the rows left over one by one to the heaviest, so the total is exact.
    int given = 0;
    // Each share is rounded down. With a total weight of 116,000 and 950,000 rows left, a weight
    // of 2 gives 16.4, so 16 rows; a weight of 0.1 gives 0.8, so none.
    for (size_t c = 2; c < count.size(); ++c) {
        if (weight[c] == 0) continue;
        count[c] = static_cast<int>(weight[c] / total * left);
        given += count[c];
    }
    // Goes round the customers from 2 upwards, giving one row at a time to those with a weight
    // above 1.0, about half of them, until the rounded-off rows are used up. The counts then add
    // up to AccountRows. The loop ends only if at least one weight is above 1.0.
    for (size_t c = 2; given < left; c = c + 1 < count.size() ? c + 1 : 2)
        if (weight[c] > 1.0) {
            ++count[c];
            ++given;
        }
    return count;
}

// Account rows in the order a workshop writes them, with stored running balances.
std::vector<qint64> accountRows(Database& db, Gen& g)
{
    struct Row {
        QDate date;
        int customer;
    };
    std::vector<Row> rows;
    rows.reserve(static_cast<size_t>(AccountRows));
    const std::vector<int> count = rowsPerCustomer(g);
    // The rows are made customer by customer, each with its own random day; the sort below mixes
    // them into one history.
    for (size_t c = 1; c < count.size(); ++c)
        for (int i = 0; i < count[c]; ++i) rows.push_back({g.dateBetween(firstDay, lastDay), static_cast<int>(c)});
    // Inserting in date order makes row numbers rise with the date, so each stored balance agrees
    // with reading a customer's rows by date and then row number. The time of day is drawn later,
    // at the insert, so within one day it does not follow that order.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.date < b.date; });

    // The balance so far of each customer, indexed by number. Keeping it here saves reading the
    // previous row back for each insert.
    std::vector<qint64> balance(static_cast<size_t>(Customers) + 1, 0);
    std::vector<qint64> debts;
    Statement st(
            db,
            QStringLiteral(
                    "INSERT INTO tblislem (Islemid, Tarih, Saat, Yapilan, Fiyat, Adet, Borc, Tahsilat, YuruyenBakiye, "
                    "OdemeSozuTarihi, Aciklama, Km) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12)"));
    for (const Row& r : rows) {
        // Three rows in ten are payments, the rest work done.
        const bool collection = g.upTo(10) < 3;
        if (collection) {
            const qint64 amount = g.money(2000);
            // Nothing stops the balance at zero: a customer whose first row is a payment starts
            // below it. Above zero means the customer owes.
            balance[static_cast<size_t>(r.customer)] -= amount;
            insertAll(st, {r.customer, r.date, g.time(), QStringLiteral("NAKİT (Tahsilat)"), 0, 0.0, 0, amount,
                           balance[static_cast<size_t>(r.customer)], QVariant(), QString(), QString()});
        } else {
            const qint64 price = g.money(1500);
            const int qty = 1 + g.upTo(4);
            // Whole-number arithmetic, so the product is exact: 405000 * 3 = 1215000.
            const qint64 debt = price * qty;
            balance[static_cast<size_t>(r.customer)] += debt;
            // One debt in twenty carries a promise to pay, 30 days after the row's date.
            const QVariant promise = g.upTo(20) == 0 ? QVariant(r.date.addDays(30)) : QVariant();
            insertAll(st, {r.customer, r.date, g.time(), g.pick(works), price, static_cast<double>(qty), debt, 0,
                           balance[static_cast<size_t>(r.customer)], promise, QString(),
                           QString::number(10000 + g.upTo(200000))});
            // Must be read straight after this row's insert, since the next insert replaces it.
            // Payments are left out, so line items hang on debts alone.
            debts.push_back(db.lastInsertId());
        }
    }
    return debts;
}

// Hangs each item on a random debt row, so a debt may get several or none, and the items' sums do
// not add up to the debt's amount. Needs the list from accountRows, which must not be empty.
void lineItems(Database& db, Gen& g, const std::vector<qint64>& debts)
{
    Statement st(db, QStringLiteral("INSERT INTO tblislemdetay (IslemKimlik, Barkodu, Adi, Fiyat, Miktar, Tutar, "
                                    "Aciklama) VALUES (?1,?2,?3,?4,?5,?6,?7)"));
    for (int i = 0; i < LineItems; ++i) {
        // Product 42 becomes barcode 8690000000042 and name "ÜRÜN 42". products() builds both the
        // same way from the number, so the items match the stock list although it is filled later.
        const int product = 1 + g.upTo(Products);
        const qint64 price = g.money(800);
        const int qty = 1 + g.upTo(3);
        insertAll(st,
                  {debts[static_cast<size_t>(g.upTo(static_cast<int>(debts.size())))],
                   QStringLiteral("869%1").arg(product, 10, 10, QLatin1Char('0')),
                   QStringLiteral("ÜRÜN %1").arg(product), price, static_cast<double>(qty), price * qty, QString()});
    }
}

void products(Database& db, Gen& g)
{
    Statement st(
            db,
            QStringLiteral(
                    "INSERT INTO tblstok (Barkodu, OemNo, Adi, Birim, Adet, AlisFiyati, SatisFiyati, "
                    "AlisTarihi, SonKullanmaTarihi, AlinanYer, Adres) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11)"));
    for (int i = 1; i <= Products; ++i) {
        const qint64 buy = g.money(1000);
        const QDate bought = g.dateBetween(QDate(2015, 1, 1), lastDay);
        // The stock runs from -5 to 54, so some products are below zero. The sale price is a
        // quarter above the purchase price: 1000000 becomes 1250000. Amounts are multiples of 100,
        // so the division leaves no remainder.
        insertAll(st, {QStringLiteral("869%1").arg(i, 10, 10, QLatin1Char('0')), QStringLiteral("OEM%1").arg(i),
                       QStringLiteral("ÜRÜN %1").arg(i), QStringLiteral("ADET"), static_cast<double>(g.upTo(60) - 5),
                       buy, buy + buy / 4, bought, bought.addMonths(24), QStringLiteral("MERKEZ"),
                       QStringLiteral("RAF %1").arg(g.upTo(50))});
    }
}

// Rows go in unsorted, since no running balance is stored here; row numbers therefore say nothing
// about the date.
void cashBook(Database& db, Gen& g)
{
    Statement st(db, QStringLiteral("INSERT INTO tblkasa (Tarih, Saat, Tur, Aciklama, Giren, Cikan, Tip) "
                                    "VALUES (?1,?2,?3,?4,?5,?6,?7)"));
    for (int i = 0; i < CashRows; ++i) {
        const QDate d = g.dateBetween(firstDay, lastDay);
        const bool in = g.upTo(3) > 0;
        const qint64 amount = g.money(3000);
        // Saat gets the full date and time in this table, not the bare time text used for account
        // rows. The amount goes to one side, and the other side is 0.
        insertAll(st, {d, QDateTime(d, QTime(8 + g.upTo(11), g.upTo(60), g.upTo(60))),
                       in ? QStringLiteral("Giren") : QStringLiteral("Çıkan"),
                       in ? QStringLiteral("TAHSİLAT") : QStringLiteral("GİDER"), in ? amount : 0, in ? 0 : amount,
                       g.pick(cashTypes)});
    }
}

void suppliers(Database& db, Gen& g)
{
    Statement sup(db, QStringLiteral("INSERT INTO tbltedarikci (Adi, Sektoru, KisiAdi, KisiSoyadi, Telefon, Cep, "
                                     "YuruyenBakiyeHesapla) VALUES (?1,?2,?3,?4,?5,?6,1)"));
    // The number's last four digits wrap round: from scale 2 on, supplier 10000 gets 0000 and
    // later ones repeat earlier numbers.
    for (int i = 1; i <= Suppliers; ++i)
        insertAll(sup,
                  {QStringLiteral("TEDARİKÇİ %1 LTD.").arg(i), g.pick(sectors), g.pick(firstNames), g.pick(lastNames),
                   QStringLiteral("(212)555-%1").arg(i % 10000, 4, 10, QLatin1Char('0')), QString()});
    std::vector<std::pair<QDate, int>> rows;
    for (int i = 0; i < SupplierRows; ++i) rows.push_back({g.dateBetween(firstDay, lastDay), 1 + g.upTo(Suppliers)});
    // Pairs compare by date and then by supplier, so the history is in date order before the
    // balances are added up.
    std::stable_sort(rows.begin(), rows.end());
    std::vector<qint64> balance(static_cast<size_t>(Suppliers) + 1, 0);
    Statement st(
            db, QStringLiteral("INSERT INTO tbltedarikciislem (TedarikciKimlik, Aciklama, Tarih, Saat, Borc, "
                               "Odeme, YuruyenBakiye, OdemeSozuTarihi, FaturaNo) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9)"));
    for (const auto& [date, s] : rows) {
        const bool payment = g.upTo(2) == 0;
        const qint64 amount = g.money(5000);
        // An invoice raises what is owed to the supplier and a payment lowers it; the result may
        // go below zero.
        balance[static_cast<size_t>(s)] += payment ? -amount : amount;
        // A payment never has a promise date, and the draw is then skipped. One invoice in four
        // gets one, 45 days on.
        insertAll(st, {s, payment ? QStringLiteral("ÖDEME") : QStringLiteral("FATURA"), date, g.time(),
                       payment ? 0 : amount, payment ? amount : 0, balance[static_cast<size_t>(s)],
                       payment || g.upTo(4) ? QVariant() : QVariant(date.addDays(45)),
                       payment ? QString() : QStringLiteral("F%1").arg(g.upTo(1000000))});
    }
}

void chequesAndNotes(Database& db, Gen& g)
{
    Statement cek(db, QStringLiteral("INSERT INTO tblcek (CekTuru, KesideTarihi, Tutar, CekNo, Alacakli, HesapSahibi, "
                                     "BankaAdi, Durumu) VALUES (?1,?2,?3,?4,?5,?6,?7,?8)"));
    for (int i = 0; i < Cheques; ++i) {
        const bool received = g.upTo(2) == 0;
        // The dates run to the middle of 2027, past lastDay, so some cheques fall due after the
        // account history ends.
        insertAll(cek,
                  {received ? QStringLiteral("Alınan") : QStringLiteral("Verilen"),
                   g.dateBetween(QDate(2010, 1, 1), QDate(2027, 6, 30)), g.money(20000), QString::number(100000 + i),
                   g.pick(lastNames), g.pick(firstNames), QStringLiteral("ZİRAAT BANKASI"),
                   received ? QStringLiteral("Tahsil Edilmedi") : QStringLiteral("Ödenmedi")});
    }
    Statement senet(db, QStringLiteral("INSERT INTO tblsenet (SenetTuru, DuzenlemeTarihi, OdemeTarihi, Tutar, SenetNo, "
                                       "BorcluAdi, Durumu) VALUES (?1,?2,?3,?4,?5,?6,?7)"));
    for (int i = 0; i < Notes; ++i) {
        const QDate issued = g.dateBetween(QDate(2010, 1, 1), lastDay);
        // Payment falls 1 to 12 months after the issue date, so the latest notes also fall due
        // after lastDay.
        insertAll(senet, {g.upTo(2) ? QStringLiteral("Alınan") : QStringLiteral("Verilen"), issued,
                          issued.addMonths(1 + g.upTo(12)), g.money(10000), QString::number(i + 1), g.pick(lastNames),
                          QStringLiteral("Ödenmedi")});
    }
}

} // namespace

// Work orders over the years, most of them for a small part of the customers, one in four
// closed (passive); their lines name products or labour.
void workOrders(Database& db, Gen& g)
{
    Statement order(db, QStringLiteral("INSERT INTO tblisemirleri (Musid, EmirNo, Km, Sikayet, Tarih, teslimtarihi, "
                                       "Pasif, ilgiliPersonel) VALUES (?1,?2,?3,?4,?5,?6,?7,?8)"));
    std::vector<QDate> dates;
    dates.reserve(WorkOrders);
    for (int i = 0; i < WorkOrders; ++i) dates.push_back(g.dateBetween(firstDay, lastDay));
    // Sorted before numbering, so that order numbers rise with the date.
    std::sort(dates.begin(), dates.end());
    for (int i = 1; i <= WorkOrders; ++i) {
        // The inner draw picks a ceiling and the outer one a customer up to it: an inner 9999
        // leaves customers 1 to 10000. The result stays within 1 to Customers but leans to low
        // numbers; the first tenth of them gets about a third of the orders.
        const int customer = 1 + g.upTo(1 + g.upTo(Customers));
        const QDate day = dates[static_cast<size_t>(i - 1)];
        // The date goes in as text with the time after it, unlike the bare dates of the other
        // tables.
        insertAll(order, {customer, QStringLiteral("EN-%1").arg(i), QString::number(10000 + g.upTo(200000)),
                          g.pick(works), day.toString(QStringLiteral("yyyy-MM-dd ")) + g.time(), day.addDays(2),
                          g.upTo(4) == 0 ? 1 : 0, g.pick(firstNames)});
    }
    Statement line(db,
                   QStringLiteral("INSERT INTO tblisemirleridetay (Emirid, UrunKodu, UrunAdi, Fiyat, Miktar, Tutar, "
                                  "Aciklama) VALUES (?1,?2,?3,?4,?5,?6,?7)"));
    for (int i = 0; i < WorkOrderLines; ++i) {
        // About one line in three is labour: it has no product code and takes its name from the
        // list of works. The product number is drawn all the same.
        const bool labour = g.upTo(3) == 0;
        const int product = 1 + g.upTo(Products);
        const qint64 price = g.money(800);
        const int qty = 1 + g.upTo(3);
        // Counts on the orders just inserted having the keys 1 to WorkOrders. Orders get five
        // lines on average, though some may get none.
        insertAll(line, {1 + g.upTo(WorkOrders),
                         labour ? QString() : QStringLiteral("869%1").arg(product, 10, 10, QLatin1Char('0')),
                         labour ? g.pick(works) : QStringLiteral("ÜRÜN %1").arg(product), price,
                         static_cast<double>(qty), price * qty, QString()});
    }
}

// Returns 0 when the file is made, 1 on a database error and 2 on wrong arguments.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args[0] == QLatin1String("--scale")) {
        bool ok = false;
        const int n = args[1].toInt(&ok);
        // At the upper limit the largest volume is 20,000,000 rows, which still fits an int.
        if (!ok || n < 1 || n > 20) {
            std::fprintf(stderr, "--scale takes a whole number from 1 to 20\n");
            return 2;
        }
        applyScale(n);
        args = args.mid(2);
    }
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: karvola_bench_data [--scale N] <folder>\n");
        return 2;
    }
    const QDir dir(args[0]);
    QDir().mkpath(dir.path());
    const QString path = dir.filePath(QStringLiteral("Veri.mdb"));
    // A data file and settings already in the folder are deleted without asking, so each run
    // starts from an empty file.
    QFile::remove(path);
    QFile::remove(dir.filePath(QStringLiteral("karvola.ini")));
    kv::InstallSettings::writeDefaults(dir.filePath(QStringLiteral("karvola.ini")));
    // The settings must be written before this: the data file is created and then opened with the
    // password read from them.
    const QString password = kv::InstallSettings::load(dir.path()).databasePassword();

    QElapsedTimer total;
    total.start();
    try {
        kv::schema::createEmptyDataFile(path, password);
        auto db = Database::open(path, password);
        // With synchronous off, SQLite does not wait for the disk, so a power cut during the run
        // can leave a damaged file. A negative cache size counts in KiB, here about 195 MiB.
        db->exec(QStringLiteral("PRAGMA synchronous=OFF; PRAGMA cache_size=-200000"));
        // Indexes are built once at the end: far quicker than keeping them up to date row by row.
        // The kept sums' own indexes stay: their triggers look every row's group up in them.
        QStringList indexes;
        {
            // The names are collected first and the statement closed at the end of this block,
            // because SQLite refuses to drop an index while a query is still reading.
            Statement names(*db,
                            QStringLiteral("Select name From sqlite_master Where type = 'index' And name Like 'ix_%' "
                                           "And tbl_name Not Like '%toplam'"));
            while (names.step()) indexes << names.value(0).toString();
        }
        for (const QString& ix : indexes) db->exec(QStringLiteral("DROP INDEX ") + ix);
        Gen g;
        // One transaction round all the inserts, since a commit for each row would take most of
        // the time.
        kv::db::Transaction tx(*db);
        // Times one stage and prints it at once; the flush makes progress visible when the output
        // goes to a pipe or a file.
        auto step = [&](const char* what, auto fn) {
            QElapsedTimer t;
            t.start();
            fn();
            std::printf("%-22s %8.1f s\n", what, static_cast<double>(t.elapsed()) / 1000.0);
            std::fflush(stdout);
        };
        // Declared outside the steps because one step fills it and the next reads it. Changing the
        // order of the steps also changes the random values each of them gets.
        std::vector<qint64> debts;
        step("customers", [&] { customers(*db, g); });
        step("account rows", [&] { debts = accountRows(*db, g); });
        step("line items", [&] { lineItems(*db, g, debts); });
        step("products", [&] { products(*db, g); });
        step("work orders", [&] { workOrders(*db, g); });
        step("cash book", [&] { cashBook(*db, g); });
        step("suppliers", [&] { suppliers(*db, g); });
        step("cheques and notes", [&] { chequesAndNotes(*db, g); });
        step("indexes", [&] { kv::schema::ensureIndexes(*db); });
        step("commit", [&] { tx.commit(); });
        // Comes after the indexes are built, because the statistics it stores for the query
        // planner are largely about them.
        step("analyze", [&] { db->exec(QStringLiteral("ANALYZE")); });
    } catch (const kv::db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    // Also covers creating the empty file and dropping the indexes, so it is more than the sum of
    // the steps above.
    std::printf("%-22s %8.1f s  (%.0f MiB file)\n", "total", static_cast<double>(total.elapsed()) / 1000.0,
                static_cast<double>(QFile(path).size()) / (1024.0 * 1024.0));
    return 0;
}

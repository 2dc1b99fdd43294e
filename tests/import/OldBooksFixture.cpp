/*
 * Fills a database of some layout version with a fixed set of rows and gives tests the means to
 * compare what a conversion makes of them. New rows go in through one insert helper that drops
 * what the layout lacks, so the same data serves old and new versions. Tests read the converted
 * file and an upgraded copy of the source through one text dump and expect equal lists. Tests
 * repeat some keys, amounts and row counts as literals, so a change here has to be carried over
 * there.
 */
#include "OldBooksFixture.h"

#include "base/schema/Upgrade.h"
#include "import/BookLayout.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace kv::test {

// Values are bound, while table and column names go straight into the SQL text. At least one key
// must name a real column, since the statement is built from whatever names are left.
void put(db::Database& db, const QString& table, const QVariantMap& values)
{
    if (!db.tableExists(table)) return;
    QStringList names, marks;
    QVariantMap params;
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (!db.columnExists(table, it.key())) continue;
        names << it.key();
        // The number is the size after the append, so it starts at 1 and skipped columns leave no
        // gap: with the second of three keys missing, the marks are :p1 and :p2.
        marks << QStringLiteral(":p%1").arg(names.size());
        params.insert(QStringLiteral("p%1").arg(names.size()), it.value());
    }
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            params);
}

void fillBooks(db::Database& db)
{
    const QString turkish = QStringLiteral("ŞEVKİ ÇAĞLAR ığüşöç İIĞÜŞÖÇ");
    // The updates change rows that are already there and add none, so the values arrive only if
    // the new file has rows in these tables.
    db.exec(QStringLiteral("UPDATE tblfirma SET Adi = 'ÖZGÜR OTO SERVİS', Telefon = '0312 555 44 33'"));
    db.exec(QStringLiteral("UPDATE tbluser SET Hatirla = 'T'"));
    QString memo;
    for (int i = 0; i < 600; ++i) memo += QStringLiteral("İş emri alt başlığı satır %1 ğüşıöç. ").arg(i);
    // This one column stands for all three: the update names Gmiktar and OtoYedek too, and a
    // column the table lacks would make the statement fail.
    if (db.columnExists(QStringLiteral("tblayar"), QStringLiteral("isEmriAltBaslik")))
        db.exec(QStringLiteral("UPDATE tblayar SET isEmriAltBaslik = :m, Gmiktar = 7, OtoYedek = 1"),
                {{QStringLiteral("m"), memo}});
    db.exec(QStringLiteral("UPDATE tblayar SET Arkaplan = 'back.jpg', OtomatikGelir = 1"));

    for (int c = 1; c <= 3; ++c)
        put(db, QStringLiteral("tblmusteri"),
            {{QStringLiteral("Sirano"), c * 10},
             {QStringLiteral("Adi"), c == 1 ? turkish : QStringLiteral("AHMET")},
             {QStringLiteral("Soyadi"), QStringLiteral("YILMAZ%1").arg(c)},
             {QStringLiteral("TcNo"), QStringLiteral("06 ABC %1").arg(c)},
             {QStringLiteral("Lakabi"), QStringLiteral("FİAT")},
             {QStringLiteral("Firma"), QStringLiteral("Çınar Ltd.")},
             {QStringLiteral("BakimTarihi"), c == 2 ? QVariant(QStringLiteral("2099-12-31")) : QVariant()},
             {QStringLiteral("YuruyenBakiyeHesapla"), 1}});
    // Account rows at the edges of amounts and dates, with their correct running balances.
    struct Move {
        int customer;
        const char* date;
        const char* time;
        qint64 borc;
        qint64 tahsilat;
    };
    // Amounts are whole ten-thousandths, so 12345678 is 1234.5678 and 1 is the smallest step. The
    // qint64 on the first factor keeps the large product out of int arithmetic, where it would
    // overflow. Each customer's moves must stay in time order, because the balance is summed in
    // array order.
    const Move moves[] = {{10, "1900-01-01", "08:00:00", 1, 0},
                          {10, "2026-12-16", "10:00:00", 12345678, 0},
                          {10, "2026-12-16", "11:30:00", 0, 2345678},
                          {10, "2099-12-31", "23:59:59", qint64(10000) * 1000 * 1000 * 1000 * 1000, 0},
                          {20, "2026-01-02", "09:00:00", 0, 1},
                          {30, "2025-05-05", "12:00:00", 999999, 0}};
    QHash<int, qint64> balance;
    int sirano = 100;
    for (const Move& m : moves) {
        // Added before the insert, so a row's balance includes the row itself; a new customer
        // starts at 0. Customer 10 runs 1, 12345679, 10000001, 10000000010000001.
        balance[m.customer] += m.borc - m.tahsilat;
        put(db, QStringLiteral("tblislem"),
            {{QStringLiteral("Sirano"), ++sirano},
             {QStringLiteral("Islemid"), m.customer},
             {QStringLiteral("Tarih"), QLatin1String(m.date)},
             {QStringLiteral("Saat"), QLatin1String(m.time)},
             {QStringLiteral("Yapilan"),
              m.tahsilat ? QStringLiteral("Nakit (Tahsilat)") : QStringLiteral("YAĞ DEĞİŞİMİ")},
             {QStringLiteral("Fiyat"), m.borc},
             {QStringLiteral("Adet"), 1.5},
             {QStringLiteral("Borc"), m.borc},
             {QStringLiteral("Tahsilat"), m.tahsilat},
             {QStringLiteral("YuruyenBakiye"), balance[m.customer]},
             {QStringLiteral("OdemeSozuTarihi"),
              m.borc == 999999 ? QVariant(QStringLiteral("2027-01-15")) : QVariant()},
             {QStringLiteral("Km"), QStringLiteral("125000")},
             {QStringLiteral("Sikayet"), QStringLiteral("Fren sesi ğ")}});
    }
    // Belongs to account row 102, the second move above, so reordering the moves would change what
    // it hangs on. Its total is price times quantity: 4500000 * 4 = 18000000.
    put(db, QStringLiteral("tblislemdetay"),
        {{QStringLiteral("Kimlik"), 7},
         {QStringLiteral("IslemKimlik"), 102},
         {QStringLiteral("Adi"), QStringLiteral("MOTOR YAĞI")},
         {QStringLiteral("Fiyat"), 4500000},
         {QStringLiteral("Miktar"), 4.0},
         {QStringLiteral("Tutar"), 18000000}});
    put(db, QStringLiteral("tblstok"),
        {{QStringLiteral("Kimlik"), 3},
         {QStringLiteral("Barkodu"), QStringLiteral("8690001")},
         {QStringLiteral("Adi"), QStringLiteral("MOTOR YAĞI")},
         {QStringLiteral("Birim"), QStringLiteral("LİTRE")},
         {QStringLiteral("Adet"), 12.25},
         {QStringLiteral("AlisFiyati"), -1},
         {QStringLiteral("SatisFiyati"), qint64(10000) * 1000 * 1000 * 1000 * 1000},
         {QStringLiteral("AlisTarihi"), QStringLiteral("2024-02-29")},
         {QStringLiteral("SonKullanmaTarihi"), QStringLiteral("2027-03-01")},
         {QStringLiteral("OemNo"), QStringLiteral("A-1")}});
    // Saat holds a full date and time here, while the account rows hold the time alone, so both
    // forms are covered.
    put(db, QStringLiteral("tblkasa"),
        {{QStringLiteral("Kimlik"), 4},
         {QStringLiteral("Tarih"), QStringLiteral("2026-12-16")},
         {QStringLiteral("Saat"), QStringLiteral("2026-12-16 23:59:59")},
         {QStringLiteral("Tur"), QStringLiteral("Çıkan")},
         {QStringLiteral("Aciklama"), turkish},
         {QStringLiteral("Cikan"), 2345678},
         {QStringLiteral("Tip"), QStringLiteral("Çek")}});
    put(db, QStringLiteral("tbltedarikci"),
        {{QStringLiteral("Kimlik"), 2},
         {QStringLiteral("Adi"), QStringLiteral("YEDEK PARÇA A.Ş.")},
         {QStringLiteral("Sektoru"), QStringLiteral("Oto")},
         {QStringLiteral("YuruyenBakiyeHesapla"), 1}});
    put(db, QStringLiteral("tbltedarikciislem"),
        {{QStringLiteral("Kimlik"), 9},
         {QStringLiteral("TedarikciKimlik"), 2},
         {QStringLiteral("Aciklama"), QStringLiteral("Fatura ğ")},
         {QStringLiteral("Tarih"), QStringLiteral("2026-03-03")},
         {QStringLiteral("Saat"), QStringLiteral("10:10:10")},
         {QStringLiteral("Borc"), 50000000},
         {QStringLiteral("Odeme"), 0},
         {QStringLiteral("YuruyenBakiye"), 50000000},
         {QStringLiteral("FaturaNo"), QStringLiteral("F-12")}});
    put(db, QStringLiteral("tblisemirleri"),
        {{QStringLiteral("Kimlik"), 5},
         {QStringLiteral("Musid"), 20},
         {QStringLiteral("EmirNo"), QStringLiteral("2026-5")},
         {QStringLiteral("Tarih"), QStringLiteral("2026-12-01")},
         {QStringLiteral("teslimtarihi"), QStringLiteral("2026-12-02")},
         {QStringLiteral("Pasif"), 1},
         {QStringLiteral("ilgiliPersonel"), QStringLiteral("Ömer")}});
    put(db, QStringLiteral("tblisemirleridetay"),
        {{QStringLiteral("Kimlik"), 6},
         {QStringLiteral("Emirid"), 5},
         {QStringLiteral("UrunAdi"), QStringLiteral("Balata")},
         {QStringLiteral("Fiyat"), 100},
         {QStringLiteral("Miktar"), 2.0},
         {QStringLiteral("Tutar"), 200}});
    put(db, QStringLiteral("tblcek"),
        {{QStringLiteral("Kimlik"), 8},
         {QStringLiteral("CekTuru"), QStringLiteral("Alınan")},
         {QStringLiteral("KesideTarihi"), QStringLiteral("2027-02-28")},
         {QStringLiteral("Tutar"), -qint64(10000) * 1000 * 1000 * 1000 * 1000},
         {QStringLiteral("Durumu"), QStringLiteral("Tahsil Edilmedi")}});
    // A test takes away this table's key and adds a second row numbered 11, so the number here has
    // to stay 11 for that duplicate to arise.
    put(db, QStringLiteral("tblsenet"),
        {{QStringLiteral("Kimlik"), 11},
         {QStringLiteral("SenetTuru"), QStringLiteral("Verilen")},
         {QStringLiteral("OdemeTarihi"), QStringLiteral("2027-06-30")},
         {QStringLiteral("Tutar"), 7500000},
         {QStringLiteral("Durumu"), QStringLiteral("Ödenmedi")},
         {QStringLiteral("BorcluAdi"), turkish}});
}

// Column names and their order come from the layout and not from the file, so files whose tables
// were built differently give comparable texts. The layout must know the table, since its entry
// supplies the columns and the sort key. A table the file lacks gives an empty list.
QStringList dump(db::Database& db, const QString& table)
{
    QStringList rows;
    if (!db.tableExists(table)) return rows;
    const import::BookTable* book = import::bookTable(table);
    QStringList columns;
    for (const auto& c : book->columns) columns << QLatin1String(c.name);
    db::Statement st(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                 .arg(columns.join(QLatin1Char(',')), table, QLatin1String(book->key())));
    while (st.step()) {
        QStringList row;
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant v = st.value(i);
            // NULL is spelled out so that it differs from an empty text: "Adi=NULL" against
            // "Adi=".
            row << columns.at(i) + QLatin1Char('=') + (v.isNull() ? QStringLiteral("NULL") : v.toString());
        }
        rows << row.join(QLatin1Char('|'));
    }
    return rows;
}

QString upgradedCopy(const QString& source, const QString& folder)
{
    const QString copy = QDir(folder).filePath(QStringLiteral("beklenen.db"));
    // QFile::copy does not overwrite, so a copy left by an earlier call has to go first.
    QFile::remove(copy);
    QFile::copy(source, copy);
    auto db = db::Database::open(copy, TestFolder::password());
    const auto r = schema::SchemaUpgrade(*db).run();
    // Throwing stops the test here, before it compares against a file that was not fully upgraded.
    if (r.failed) throw db::DbError(r.error);
    return copy;
}

QString mdbTool(const QString& name, const QStringList& arguments)
{
    const QString tool = QStandardPaths::findExecutable(name);
    if (tool.isEmpty()) return QString();
    QProcess p;
    p.start(tool, arguments);
    // Waits up to 60 seconds; what the tool writes to standard error is not part of the result.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace kv::test

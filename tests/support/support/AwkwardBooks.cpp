/*
 * Fills a database with rows that are hard to copy faithfully, and turns a database into lines of
 * text that can be compared with those of another. The two functions share no state and meet only
 * in the database: a test can fill one, copy it by the means under test, and compare the text of
 * both. Differences in column order do not show up in that text, but differences in values,
 * missing tables and key counters do.
 */
#include "support/AwkwardBooks.h"

#include "base/db/Database.h"
#include "base/schema/Schema.h"

#include <algorithm>

namespace kv::test {

// A table that is absent adds no lines, while an empty one still adds its counter line, so the two
// cases give different results.
QStringList everyRow(db::Database& d)
{
    QStringList out;
    for (const QString& table : schema::layoutTables()) {
        if (!d.tableExists(table)) continue;
        const QString key = d.keyColumn(table);
        QStringList columns = d.columnNames(table);
        // Sorting the names makes the text independent of the order in which each copy created its
        // columns, and of the case of their names.
        std::sort(columns.begin(), columns.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        db::Statement st(
                d, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(columns.join(QStringLiteral(", ")), table, key));
        while (st.step()) {
            QStringList values;
            for (int i = 0; i < st.columnCount(); ++i) {
                const QVariant v = st.value(i);
                // Null gets a sign of its own so that it differs from an empty string. Reals are
                // cut to 15 significant digits, so 1/3 gives 0.333333333333333 and a difference in
                // the last bits does not count.
                values << (v.isNull()                        ? QStringLiteral("∅")
                           : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15)
                                                             : v.toString());
            }
            out << table + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
        out << table + QStringLiteral(" next key after ") + QString::number(d.keyCounter(table));
    }
    return out;
}

// Child rows name their parents by literal key, 1 to 30 for Islemid and 1 elsewhere, which fits
// tables that start out empty with keys counted from 1.
void fillAwkwardBooks(db::Database& d)
{
    db::Transaction tx(d);
    // The quotes in Adi reach the database as bound values, not as SQL. Aciklama grows from empty
    // at i = 0 to 290 letters at i = 29, and Soyadi is null when i divides by 3.
    for (int i = 0; i < 30; ++i)
        d.exec(QStringLiteral(
                       "INSERT INTO tblmusteri (Adi, Soyadi, Aciklama, YuruyenBakiyeHesapla) VALUES (:a, :s, :c, "
                       ":y)"),
               {{QStringLiteral("a"), QStringLiteral("ŞÜKRÜ'%1\"İĞ").arg(i)},
                {QStringLiteral("s"), i % 3 ? QVariant(QStringLiteral("ÇAĞLA")) : QVariant()},
                {QStringLiteral("c"), QString(i * 10, QChar(u'ğ'))},
                {QStringLiteral("y"), i % 2}});
    // The differing remainders mix nulls, zeros and large values: Borc is null at i = 4, 0 at i =
    // 5 and 3689348814741908 at i = 9, far beyond 32 bits.
    for (int i = 0; i < 400; ++i)
        d.exec(QStringLiteral("INSERT INTO tblislem (Islemid, Tarih, Saat, Yapilan, Fiyat, Adet, Borc, Tahsilat, "
                              "OdemeSozuTarihi) VALUES (:m, :t, '10:00:00', :y, :f, :a, :b, :c, :o)"),
               {{QStringLiteral("m"), 1 + i % 30},
                {QStringLiteral("t"), QStringLiteral("2026-%1-15").arg(1 + i % 12, 2, 10, QLatin1Char('0'))},
                {QStringLiteral("y"), QStringLiteral("%1 NUMARALI İŞ EMRİ").arg(i)},
                {QStringLiteral("f"), i * 12345},
                {QStringLiteral("a"), i / 3.0},
                {QStringLiteral("b"), i % 2 ? QVariant(qint64(922337203685477) * (i % 5)) : QVariant()},
                {QStringLiteral("c"), i % 3 ? QVariant(i * 100) : QVariant()},
                {QStringLiteral("o"), i % 7 ? QVariant() : QVariant(QStringLiteral("2027-01-01"))}});
    // Leaves a gap between the highest key and the counter, so a copy that derives its counter
    // from max(Sirano) gives a different counter line.
    d.exec(QStringLiteral("DELETE FROM tblislem WHERE Sirano = (SELECT max(Sirano) FROM tblislem)"));
    d.exec(QStringLiteral("INSERT INTO tblkasa (Tarih, Saat, Tur, Aciklama, Giren, Cikan, Tip) VALUES ('2026-12-18', "
                          "'09:00:00', 'Gelir', 'TAHSİLAT', 150000, NULL, 'Nakit')"));
    d.exec(QStringLiteral("INSERT INTO tblstok (Adi, Adet, SatisFiyati) VALUES ('YAĞ FİLTRESİ', 2.5, 99990000)"));
    d.exec(QStringLiteral("INSERT INTO tbltedarikci (Adi) VALUES ('ÖZ OTO')"));
    d.exec(QStringLiteral("INSERT INTO tbltedarikciislem (TedarikciKimlik, Borc, Odeme) VALUES (1, 500000, 250000)"));
    d.exec(QStringLiteral("INSERT INTO tblcek (Tutar, Durumu) VALUES (1000000, 'Portföyde')"));
    d.exec(QStringLiteral("INSERT INTO tblsenet (Tutar, Durumu) VALUES (2000000, 'Ödenmedi')"));
    d.exec(QStringLiteral("INSERT INTO tblisemirleri (Musid, EmirNo, Pasif) VALUES (1, '1', 0)"));
    d.exec(QStringLiteral("INSERT INTO tblisemirleridetay (Emirid, UrunAdi, Miktar, Tutar) VALUES (1, 'BALATA', 4, "
                          "480000)"));
    d.exec(QStringLiteral("INSERT INTO tblislemdetay (IslemKimlik, Adi, Miktar, Tutar) VALUES (1, 'BUJİ', 1, 5000)"));
    // An UPDATE sets the name only if tblfirma already has a row.
    d.exec(QStringLiteral("UPDATE tblfirma SET Adi = 'KARVOLA OTO'"));
    tx.commit();
}

} // namespace kv::test

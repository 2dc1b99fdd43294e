/*
 * Puts customers, work orders and order lines into a test database so that a test starts from
 * known rows. The keys chain the calls: customer() returns the key that order() takes, and order()
 * returns the key that line() takes. Customers and orders are written with plain SQL, past the
 * entry code and its checks, so odd dates or a customer key with no row behind it can be stored as
 * well.
 */
#pragma once

#include "../customers_detail/DetailFixture.h"
#include "workorders/orders/WorkOrderStore.h"

namespace kv::test {

// Customers, products and work orders written straight into the data file.
struct WorkOrderFixture : DetailFixture {
    // The surname is the name with a fixed ending, so "ALİ" becomes "ALİOĞLU" and a search for
    // "ALİ" matches both columns. An empty cep or plaka is stored as NULL, not as empty text.
    qint64 customer(const QString& adi, const QString& cep = QString(), bool balancesTrusted = true,
                    const QString& plaka = QString())
    {
        const qint64 sirano = addCustomer(adi, balancesTrusted);
        db->exec(QStringLiteral("UPDATE tblmusteri SET Soyadi = :s, Cep = :c, TcNo = :p WHERE Sirano = :k"),
                 {{QStringLiteral("s"), adi + QStringLiteral("OĞLU")},
                  {QStringLiteral("c"), cep.isEmpty() ? QVariant() : QVariant(cep)},
                  {QStringLiteral("p"), plaka.isEmpty() ? QVariant() : QVariant(plaka)},
                  {QStringLiteral("k"), sirano}});
        return sirano;
    }
    qint64 order(qint64 musid, const QString& tarih, const QString& sikayet = QStringLiteral("FREN SESİ"),
                 bool pasif = false, const QString& km = QStringLiteral("120.000"))
    {
        db->exec(QStringLiteral("INSERT INTO tblisemirleri (Musid, Km, Sikayet, Tarih, Pasif) "
                                "VALUES (:m, :k, :s, :t, :p)"),
                 {{QStringLiteral("m"), musid},
                  {QStringLiteral("k"), km},
                  {QStringLiteral("s"), sikayet},
                  {QStringLiteral("t"), tarih},
                  {QStringLiteral("p"), pasif ? 1 : 0}});
        // The order number is made from the row's key, which exists only after the insert, so the
        // row is written first and numbered by a second statement.
        const qint64 kimlik = db->lastInsertId();
        db->exec(QStringLiteral("UPDATE tblisemirleri SET EmirNo = :n WHERE Kimlik = :k"),
                 {{QStringLiteral("n"), orderNumber(kimlik)}, {QStringLiteral("k"), kimlik}});
        return kimlik;
    }
    // Goes through the store's own append. The amount is price times quantity: 50 units at
    // quantity 4 give 200.
    qint64 line(qint64 emirid, const QString& adi, double miktar, qint64 fiyatUnits, const QString& kodu = QString())
    {
        LineItem l;
        l.barkodu = kodu;
        l.adi = adi;
        l.fiyat = Money::fromUnits(fiyatUnits);
        l.miktar = miktar;
        l.tutar = Money::fromUnits(fiyatUnits).times(miktar);
        return WorkOrderStore(*db).appendLine(emirid, l);
    }
    // Counts raw rows, so passive orders and reservations that the store's lists leave out are
    // included.
    int count(const QString& table) { return db->scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt(); }
    // Every row of the tables posting writes, as text: a fingerprint of what is stored.
    QString snapshot()
    {
        QStringList out;
        // Each statement sorts by key, so two snapshots of the same rows give equal text.
        for (const char* sql : {"SELECT * FROM tblislem ORDER BY Sirano", "SELECT * FROM tblislemdetay ORDER BY Kimlik",
                                "SELECT Kimlik, Adet FROM tblstok ORDER BY Kimlik",
                                "SELECT Sirano, YuruyenBakiyeHesapla FROM tblmusteri ORDER BY Sirano"}) {
            db::Statement st(*db, QLatin1String(sql));
            while (st.step()) {
                QStringList row;
                for (int c = 0; c < st.columnCount(); ++c) row << st.value(c).toString();
                out << row.join(QLatin1Char('|'));
            }
        }
        return out.join(QLatin1Char('\n'));
    }
};

} // namespace kv::test

/*
 * Gives the debt tests a database with one customer, an account book already loaded for that
 * customer, and short helpers to seed products and read results back. Rows are read straight from
 * the tables, so the tests compare what was really stored and not what the book remembers.
 * DebtFixture builds the book first, then the customer, then loads the one into the other. Tests
 * end with check(), which turns the problems gathered by the fake into a failure.
 */
#pragma once

#include "AccountFixture.h"
#include "base/install/AppContext.h"
#include "customers/accountbook/AccountBook.h"
#include "customers/accountbook/RecomputeProgress.h"
#include "customers/debt/DebtEntry.h"

#include <QTest>

namespace kv::test {

// Counts what the progress window was asked to show.
struct RecordingProgress : RecomputeProgress {
    // -1 tells "begin was not called" apart from a run over 0 rows.
    int begun = -1;
    int ended = 0;
    void begin(int rows) override { begun = rows; }
    void advance() override { }
    void end() override { ++ended; }
};

// A customer open in an account book with trusted balances, and products in stock.
struct DebtFixture : AccountFixture {
    AccountBook book {*db, fake.messages};
    RecordingProgress progress;
    qint64 customer = addCustomer(QStringLiteral("AHMET"), true);

    DebtFixture()
    {
        // The recorder is attached before load, so that loading already has it in place.
        book.setProgress(&progress);
        book.load(customer);
    }

    qint64 addProduct(const QString& adi, double adet, qint64 satisUnits = 0)
    {
        // The price goes in as Money's raw integer, four decimals included: 40 units are stored as
        // 400000.
        db->exec(QStringLiteral("INSERT INTO tblstok (Adi, Adet, SatisFiyati) VALUES (:a, :q, :s)"),
                 {{QStringLiteral("a"), adi},
                  {QStringLiteral("q"), adet},
                  {QStringLiteral("s"), Money::fromUnits(satisUnits).raw()}});
        return db->lastInsertId();
    }
    double stock(qint64 product) const
    {
        return db
                ->scalar(QStringLiteral("SELECT Adet FROM tblstok WHERE Kimlik = :k"), {{QStringLiteral("k"), product}})
                .toDouble();
    }
    // On an empty table max() is null, which reads as 0.
    qint64 lastRow() const { return db->scalar(QStringLiteral("SELECT max(Sirano) FROM tblislem")).toLongLong(); }

    // A stored row as "Sikayet|Km|Yapilan|Fiyat|Adet|Borc|Tahsilat|Tarih|Saat|OdemeSozuTarihi|Aciklama",
    // money with four decimals, empty columns as "-".
    QString stored(qint64 row) const
    {
        db::Statement st(*db, QStringLiteral("SELECT Sikayet, Km, Yapilan, Fiyat, Adet, Borc, Tahsilat, Tarih, Saat, "
                                             "OdemeSozuTarihi, Aciklama, Islemid FROM tblislem WHERE Sirano = :s"));
        st.bind(QStringLiteral("s"), row);
        if (!st.step()) return QStringLiteral("yok");
        QStringList parts;
        for (int i = 0; i < 11; ++i) {
            const QVariant v = st.value(i);
            if (v.isNull())
                parts << QStringLiteral("-");
            else if (i == 3 || i == 5 || i == 6)
                parts << Money::fromRaw(v.toLongLong()).toString(4);
            else if (i == 4)
                parts << QString::number(v.toDouble());
            else
                parts << v.toString();
        }
        // A twelfth part appears only when the row belongs to another customer, so a comparison
        // with the eleven expected parts then fails.
        if (st.value(11).toLongLong() != customer) parts << QStringLiteral("başka müşteri");
        return parts.join(QLatin1Char('|'));
    }

    // A sale as the window's boxes hold it: amount = price × quantity, today 10:00:00.
    static DebtEntry sale(const QString& yapilan, qint64 priceUnits, const QString& adet, qint64 amountUnits)
    {
        DebtEntry e;
        e.yapilan = yapilan;
        e.fiyat = Money::fromUnits(priceUnits);
        e.adet = adet;
        e.borc = Money::fromUnits(amountUnits);
        e.tarih = QDate(2026, 12, 16);
        e.saat = QTime(10, 0, 0);
        return e;
    }

    // QVERIFY2 returns from this method only, not from the calling test, so call it as the last
    // step.
    void check() const { QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join(QLatin1Char('\n')))); }
};

} // namespace kv::test

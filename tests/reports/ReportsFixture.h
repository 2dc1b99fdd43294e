/*
 * Fills the data file of a test's program folder with customers, suppliers and their account rows
 * through plain SQL. A test adds a customer or supplier first, keeps the id it gets back and
 * passes it to the methods that add account rows. Amounts are given in whole units and stored as
 * raw Money values, and dates are stored as the text they are given in.
 */
#pragma once

#include "base/format/Money.h"
#include "support/ProgramFolderFixture.h"

#include <QTest>

namespace kv::test {

// A program folder with customers and account rows written straight into its data file.
// The clock stands at 16.12.2026 10:00:00.
struct ReportsFixture : ProgramFolderFixture {
    qint64 customer(const QString& adi, const QString& soyadi, const QString& cep = QString())
    {
        db->exec(QStringLiteral("INSERT INTO tblmusteri (Adi, Soyadi, Cep) VALUES (:a, :s, :c)"),
                 {{QStringLiteral("a"), adi}, {QStringLiteral("s"), soyadi}, {QStringLiteral("c"), cep}});
        // Read right after the insert, since the next one would change it.
        return db->lastInsertId();
    }
    // Amounts in whole units; a debt when borc > 0, a collection otherwise.
    qint64 row(qint64 musteri, const QString& tarih, const QString& yapilan, qint64 borc, qint64 tahsilat,
               const QString& saat = QStringLiteral("09:00:00"))
    {
        // Islemid takes the customer's id, not the row's own. Adet is fixed at 1, so Fiyat equals
        // Borc. Saat holds date and time together, such as "2026-12-16 09:00:00". An amount of 5
        // units is stored as 50000.
        db->exec(QStringLiteral("INSERT INTO tblislem (Islemid, Tarih, Saat, Yapilan, Fiyat, Adet, Borc, Tahsilat) "
                                "VALUES (:i, :t, :s, :y, :f, 1, :b, :h)"),
                 {{QStringLiteral("i"), musteri},
                  {QStringLiteral("t"), tarih},
                  {QStringLiteral("s"), tarih + QLatin1Char(' ') + saat},
                  {QStringLiteral("y"), yapilan},
                  {QStringLiteral("f"), Money::fromUnits(borc).raw()},
                  {QStringLiteral("b"), Money::fromUnits(borc).raw()},
                  {QStringLiteral("h"), Money::fromUnits(tahsilat).raw()}});
        return db->lastInsertId();
    }

    void promise(qint64 musteri, const QString& tarih, qint64 borc, const QString& odemeSozu)
    {
        // The date is bound once and used twice, so Saat holds a date without a time here. Nothing
        // is collected on such a row, so the whole debt stays open.
        db->exec(QStringLiteral("INSERT INTO tblislem (Islemid, Tarih, Saat, Yapilan, Borc, Tahsilat, OdemeSozuTarihi) "
                                "VALUES (:i, :t, :t, 'VADELİ', :b, 0, :o)"),
                 {{QStringLiteral("i"), musteri},
                  {QStringLiteral("t"), tarih},
                  {QStringLiteral("b"), Money::fromUnits(borc).raw()},
                  {QStringLiteral("o"), odemeSozu}});
    }
    qint64 supplier(const QString& adi)
    {
        db->exec(QStringLiteral("INSERT INTO tbltedarikci (Adi, Sektoru) VALUES (:a, 'OTO')"),
                 {{QStringLiteral("a"), adi}});
        return db->lastInsertId();
    }
    // The date is fixed at 1 December 2026, before the day on the fixture's clock. Without a last
    // argument the row has no promised payment date.
    void supplierRow(qint64 tedarikci, qint64 borc, qint64 odeme, const QVariant& odemeSozu = QVariant())
    {
        db->exec(QStringLiteral("INSERT INTO tbltedarikciislem (TedarikciKimlik, Tarih, Borc, Odeme, OdemeSozuTarihi) "
                                "VALUES (:k, '2026-12-01', :b, :o, :s)"),
                 {{QStringLiteral("k"), tedarikci},
                  {QStringLiteral("b"), Money::fromUnits(borc).raw()},
                  {QStringLiteral("o"), Money::fromUnits(odeme).raw()},
                  {QStringLiteral("s"), odemeSozu}});
    }
    // For statements that the methods above do not cover.
    void exec(const QString& sql) { db->exec(sql); }

    // Fails the test if the fake platform noted any problem, and lists them one per line. QVERIFY2
    // returns only from this method, so the calling test runs on after a failure; that makes it
    // best called last.
    void check() const { QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join(QLatin1Char('\n')))); }
};

} // namespace kv::test

/*
 * Puts products and line items into the account fixture's database with plain SQL, so a starting
 * state does not depend on the code being tested, and reads stock and money back the same way.
 * Amounts are given in whole units and stored as the raw integers of Money. The functions that
 * write return the new row's id.
 */
#pragma once

#include "../customers_accountbook/AccountFixture.h"

#include <QTest>

namespace kv::test {

// An account with products in stock, written straight into the data file.
struct DetailFixture : AccountFixture {
    qint64 product(const QString& adi, double adet, qint64 satisUnits = 0, const QString& barkodu = QString(),
                   const QString& oemNo = QString())
    {
        // An empty barcode or OEM number is stored as NULL, so such products have none instead of
        // sharing an empty text.
        const auto textOrNull = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        db->exec(QStringLiteral("INSERT INTO tblstok (Adi, Barkodu, OemNo, Adet, SatisFiyati) "
                                "VALUES (:a, :b, :o, :q, :s)"),
                 {{QStringLiteral("a"), adi},
                  {QStringLiteral("b"), textOrNull(barkodu)},
                  {QStringLiteral("o"), textOrNull(oemNo)},
                  {QStringLiteral("q"), adet},
                  {QStringLiteral("s"), Money::fromUnits(satisUnits).raw()}});
        return db->lastInsertId();
    }
    double stock(const QString& adi)
    {
        return db->scalar(QStringLiteral("SELECT Adet FROM tblstok WHERE Adi = :a"), {{QStringLiteral("a"), adi}})
                .toDouble();
    }
    // An item written straight in, as the work order posting does.
    qint64 item(qint64 row, const QString& adi, double miktar, qint64 tutarUnits)
    {
        // Price and total both get tutarUnits and miktar is not multiplied in. The stock is left
        // alone.
        db->exec(QStringLiteral("INSERT INTO tblislemdetay (IslemKimlik, Adi, Fiyat, Miktar, Tutar) "
                                "VALUES (:k, :a, :f, :m, :t)"),
                 {{QStringLiteral("k"), row},
                  {QStringLiteral("a"), adi},
                  {QStringLiteral("f"), Money::fromUnits(tutarUnits).raw()},
                  {QStringLiteral("m"), miktar},
                  {QStringLiteral("t"), Money::fromUnits(tutarUnits).raw()}});
        return db->lastInsertId();
    }
    // A money column of an account row, "12,5000"; "boş" when empty.
    QString rowMoney(qint64 sirano, const char* column)
    {
        // A column name cannot be bound as a parameter, so it is put into the SQL text; pass
        // literals.
        const QVariant v =
                db->scalar(QStringLiteral("SELECT %1 FROM tblislem WHERE Sirano = :s").arg(QLatin1String(column)),
                           {{QStringLiteral("s"), sirano}});
        return v.isNull() ? QStringLiteral("boş") : Money::fromRaw(v.toLongLong()).toString(4);
    }
    // QVERIFY2 returns from check() itself, not from the test that calls it.
    void check() const { QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join(QLatin1Char('\n')))); }
};

} // namespace kv::test

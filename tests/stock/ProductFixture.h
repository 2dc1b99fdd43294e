/*
 * Puts products straight into tblstok with plain SQL and reads columns, row counts and the order
 * setting back the same way, so a test can compare what the product code did with what the data
 * file holds. The add functions return the new row's Kimlik, which is the key column() and adet()
 * look a product up by.
 */
#pragma once

#include "base/format/Money.h"
#include "support/ProgramFolderFixture.h"

#include <QStringList>
#include <QTest>
#include <QVariant>

namespace kv::test {

// A program folder whose products are written straight into its data file.
struct ProductFixture : ProgramFolderFixture {
    // satisRaw in ten-thousandths
    qint64 addCoded(const QString& adi, const QString& barkodu, const QString& oemNo = QString(), double adet = 1,
                    qint64 satisRaw = 0)
    {
        // An empty barcode or OEM number is stored as NULL, so a product made with add() has
        // neither.
        const auto textOrNull = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        db->exec(QStringLiteral("INSERT INTO tblstok (Adi, Barkodu, OemNo, Adet, Birim, AlisFiyati, SatisFiyati, "
                                "AlisTarihi, SonKullanmaTarihi) VALUES (:a, :b, :o, :q, 'ADET', 0, :s, "
                                "'2026-01-05', '2028-01-05')"),
                 {{QStringLiteral("a"), adi},
                  {QStringLiteral("b"), textOrNull(barkodu)},
                  {QStringLiteral("o"), textOrNull(oemNo)},
                  {QStringLiteral("q"), adet},
                  {QStringLiteral("s"), satisRaw}});
        return db->lastInsertId();
    }
    qint64 add(const QString& adi, double adet = 1) { return addCoded(adi, QString(), QString(), adet); }

    // SQL parameters stand for values only, so the column name is spliced into the text while the
    // id stays bound.
    QVariant column(qint64 kimlik, const QString& name) const
    {
        // name is one of the test's own column names
        return db->scalar(QStringLiteral("SELECT %1 FROM tblstok WHERE Kimlik = :k").arg(name),
                          {{QStringLiteral("k"), kimlik}});
    }
    double adet(qint64 kimlik) const { return column(kimlik, QStringLiteral("Adet")).toDouble(); }
    int count() const { return db->scalar(QStringLiteral("SELECT count(*) FROM tblstok")).toInt(); }
    QString setting() const { return db->scalar(QStringLiteral("SELECT UrunSiralama FROM tblayar")).toString(); }
    void setSetting(const QString& value)
    {
        db->exec(QStringLiteral("UPDATE tblayar SET UrunSiralama = :v"), {{QStringLiteral("v"), value}});
    }

    // A failing QVERIFY2 returns from check() itself, not from the test that called it.
    void check() const { QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join(QLatin1Char('\n')))); }
};

} // namespace kv::test

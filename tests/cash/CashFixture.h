/*
 * Writes cash rows into tblkasa with plain SQL and reads them back the same way, so tests can
 * compare the cash book with data that did not pass through it. in() and out() both end in row(),
 * which chooses the amount column and returns the new key; stored() takes that key to show the row
 * as text. check() closes a test by failing it when the fakes have noted a problem.
 */
#pragma once

#include "base/format/Money.h"
#include "support/ProgramFolderFixture.h"

#include <QStringList>
#include <QTest>
#include <QVariant>

namespace kv::test {

// A program folder whose cash rows are written straight into its data file. The clock
// stands at 16.12.2026 10:00:00.
struct CashFixture : ProgramFolderFixture {
    static QString today() { return QStringLiteral("2026-12-16"); }

    // amount in whole units on the row's own side; saat as "HH:mm:ss"
    qint64 row(const QString& tarih, const QString& saat, const QString& tur, const QString& aciklama, qint64 units,
               const QVariant& tip = QStringLiteral("Nakit"))
    {
        // The exact text Çıkan fills Cikan; another direction, such as DEVİR, lands in Giren. The
        // opposite column gets 0, not NULL.
        const bool out = tur == QStringLiteral("Çıkan");
        // Saat repeats the date: 2026-12-16 and 09:00:00 are stored as "2026-12-16 09:00:00".
        db->exec(QStringLiteral("INSERT INTO tblkasa (Tarih, Saat, Tur, Aciklama, Giren, Cikan, Tip) "
                                "VALUES (:t, :s, :u, :a, :g, :c, :p)"),
                 {{QStringLiteral("t"), tarih},
                  {QStringLiteral("s"), tarih + QLatin1Char(' ') + saat},
                  {QStringLiteral("u"), tur},
                  {QStringLiteral("a"), aciklama},
                  {QStringLiteral("g"), out ? 0 : Money::fromUnits(units).raw()},
                  {QStringLiteral("c"), out ? Money::fromUnits(units).raw() : 0},
                  {QStringLiteral("p"), tip}});
        return db->lastInsertId();
    }
    qint64 in(const QString& tarih, const QString& aciklama, qint64 units, const QString& tip = QStringLiteral("Nakit"),
              const QString& saat = QStringLiteral("09:00:00"))
    {
        return row(tarih, saat, QStringLiteral("Giren"), aciklama, units, tip);
    }
    qint64 out(const QString& tarih, const QString& aciklama, qint64 units,
               const QString& tip = QStringLiteral("Nakit"), const QString& saat = QStringLiteral("09:00:00"))
    {
        return row(tarih, saat, QStringLiteral("Çıkan"), aciklama, units, tip);
    }

    // where is appended as it stands, so it must bring its own WHERE keyword; left empty, the
    // whole table is counted.
    int count(const QString& where = QString())
    {
        return db->scalar(QStringLiteral("SELECT count(*) FROM tblkasa ") + where).toInt();
    }
    // One stored row as "Tarih|Saat|Tur|Aciklama|Giren|Cikan|Tip", amounts raw.
    QString stored(qint64 kimlik)
    {
        db::Statement st(*db, QStringLiteral("SELECT Tarih, Saat, Tur, Aciklama, Giren, Cikan, Tip FROM tblkasa "
                                             "WHERE Kimlik = :k"));
        st.bind(QStringLiteral("k"), kimlik);
        // A key without a row gives this word, which tests compare with to prove a deletion.
        if (!st.step()) return QStringLiteral("yok");
        QStringList parts;
        for (int i = 0; i < 7; ++i) parts << st.value(i).toString();
        return parts.join(QLatin1Char('|'));
    }

    // QVERIFY2 returns from check() alone, not from the calling test, so the call belongs at the
    // end.
    void check() const { QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join(QLatin1Char('\n')))); }
};

} // namespace kv::test

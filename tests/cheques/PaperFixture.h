/*
 * Writes cheques and notes into their two tables with plain SQL and reads them back the same way,
 * so a test can compare what a window stored without going through that window. The inserts hand
 * back the new row's id, which the read-back takes to find the row again. Amounts pass through
 * Money and rest in the table as its raw whole number. A table can also be made to refuse inserts,
 * for tests of a failing store.
 */
#pragma once

#include "base/format/Money.h"
#include "support/ProgramFolderFixture.h"
#include "support/RefusedWrites.h"

#include <QStringList>
#include <QTest>
#include <QVariant>

namespace kv::test {

// A program folder whose cheques and notes are written straight into its data file. The
// company is "OTO KARVOLA"; the clock stands at 16.12.2026 10:00:00.
struct PaperFixture : ProgramFolderFixture {
    // The update has no WHERE and adds nothing, so the company row has to be in the data file
    // already when this runs.
    PaperFixture() { db->exec(QStringLiteral("UPDATE tblfirma SET Adi='OTO KARVOLA'")); }

    // units: whole lira
    qint64 cheque(const QString& tur, const QVariant& keside, qint64 units, const QString& hesapSahibi,
                  const QString& durumu = QString(), const QString& alacakli = QStringLiteral("OTO KARVOLA"))
    {
        // With no state given, the kind chooses it: "Alınan" gets "Tahsil Edilmedi", other kinds
        // "Ödenmedi". An empty state therefore can't be stored through here. 500 lira goes in as
        // 5000000.
        db->exec(QStringLiteral("INSERT INTO tblcek (CekTuru, KesideTarihi, Tutar, Alacakli, HesapSahibi, Durumu) "
                                "VALUES (:t, :k, :u, :a, :h, :d)"),
                 {{QStringLiteral("t"), tur},
                  {QStringLiteral("k"), keside},
                  {QStringLiteral("u"), Money::fromUnits(units).raw()},
                  {QStringLiteral("a"), alacakli},
                  {QStringLiteral("h"), hesapSahibi},
                  {QStringLiteral("d"), durumu.isEmpty()
                                                ? (tur == QStringLiteral("Alınan") ? QStringLiteral("Tahsil Edilmedi")
                                                                                   : QStringLiteral("Ödenmedi"))
                                                : durumu}});
        return db->lastInsertId();
    }
    // Here the default state doesn't depend on the kind, and an empty state is stored as given.
    qint64 note(const QString& tur, const QVariant& odeme, qint64 units, const QString& borclu,
                const QString& durumu = QStringLiteral("Ödenmedi"),
                const QString& alacakli = QStringLiteral("OTO KARVOLA"))
    {
        db->exec(QStringLiteral("INSERT INTO tblsenet (SenetTuru, OdemeTarihi, Tutar, Alacakli, BorcluAdi, Durumu, "
                                "DuzenlemeTarihi, SenetNo) VALUES (:t, :o, :u, :a, :b, :d, '2026-12-01', '7')"),
                 {{QStringLiteral("t"), tur},
                  {QStringLiteral("o"), odeme},
                  {QStringLiteral("u"), Money::fromUnits(units).raw()},
                  {QStringLiteral("a"), alacakli},
                  {QStringLiteral("b"), borclu},
                  {QStringLiteral("d"), durumu}});
        return db->lastInsertId();
    }

    int count(const QString& table, const QString& where = QString())
    {
        // The condition is joined on as it stands, so it has to bring its own WHERE.
        return db->scalar(QStringLiteral("SELECT count(*) FROM ") + table + QLatin1Char(' ') + where).toInt();
    }
    // The named columns of one row joined by "|".
    QString stored(const QString& table, const QString& columns, qint64 kimlik)
    {
        db::Statement st(*db, QStringLiteral("SELECT %1 FROM %2 WHERE Kimlik = :k").arg(columns, table));
        st.bind(QStringLiteral("k"), kimlik);
        // A missing row gives a word of its own, so it can't be mistaken for a row of empty
        // columns.
        if (!st.step()) return QStringLiteral("yok");
        QStringList parts;
        for (int i = 0; i < st.columnCount(); ++i) parts << st.value(i).toString();
        return parts.join(QLatin1Char('|'));
    }
    // Every later insert into the table fails with the message given.
    void breakTable(const QString& table, const QString& when = {})
    {
        test::refuseWrites(*db, QStringLiteral("kir_") + table, QStringLiteral("INSERT"), table,
                           QStringLiteral("disk dolu"), when);
    }

    // QVERIFY2 returns from this helper only: the failure is recorded but the calling test runs
    // on, so the call belongs at a test's end.
    void check() const { QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join(QLatin1Char('\n')))); }
};

} // namespace kv::test

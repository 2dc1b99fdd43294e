/*
 * Seeds suppliers and their ledger entries directly in the data file and reads results back as
 * text or counts, so that tests can compare what the windows wrote. Both add helpers go through
 * insert(), whose returned key identifies the row in later calls. A test ends with check(), which
 * turns the problems noted by the fakes into a failure.
 */
#pragma once

#include "base/format/Money.h"
#include "suppliers/SupplierPick.h"
#include "support/Driver.h"
#include "support/ProgramFolderFixture.h"

#include <QStringList>
#include <QTest>
#include <QVariantMap>

namespace kv::test {

// A window that receives the finder's choices.
struct SupplierPicks : SupplierPickTarget {
    QList<qint64> picked;
    void supplierPicked(qint64 kimlik) override { picked << kimlik; }
};

inline Money tl(qint64 units)
{
    return Money::fromUnits(units);
}

// A program folder whose suppliers and entries are written straight into its data file.
struct SupplierFixture : ProgramFolderFixture {
    // Table and column names are spliced into the SQL as they are, while values are bound under
    // the lower-cased column name: Adi becomes :adi. Both lists are filled in one pass over the
    // map, so each name stays paired with its parameter.
    qint64 insert(const QString& table, const QVariantMap& columns)
    {
        QStringList names, params;
        QVariantMap values;
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            names << it.key();
            params << QLatin1Char(':') + it.key().toLower();
            values.insert(it.key().toLower(), it.value());
        }
        db->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), params.join(u',')),
                 values);
        return db->lastInsertId();
    }
    qint64 addSupplier(const QString& adi, const QString& sektoru = QString(), bool computed = true)
    {
        QVariantMap c {{QStringLiteral("Adi"), adi}, {QStringLiteral("YuruyenBakiyeHesapla"), computed ? 1 : 0}};
        // Only a null sector leaves the column out; an empty but non-null string would be stored.
        if (!sektoru.isNull()) c.insert(QStringLiteral("Sektoru"), sektoru);
        return insert(QStringLiteral("tbltedarikci"), c);
    }
    // A debt (borc) or payment (odeme) in whole liras, stored without its running balance.
    qint64 addEntry(qint64 supplier, const QString& tarih, const QString& saat, qint64 borc, qint64 odeme,
                    const QString& vade = QString())
    {
        QVariantMap c {{QStringLiteral("TedarikciKimlik"), supplier},
                       {QStringLiteral("Tarih"), tarih},
                       {QStringLiteral("Saat"), saat},
                       {QStringLiteral("Aciklama"), QStringLiteral("KAYIT")},
                       {QStringLiteral("Borc"), tl(borc).raw()},
                       {QStringLiteral("Odeme"), tl(odeme).raw()}};
        if (!vade.isEmpty()) c.insert(QStringLiteral("OdemeSozuTarihi"), vade);
        return insert(QStringLiteral("tbltedarikciislem"), c);
    }
    // The stored running balances of a supplier in date, time and key order, in liras.
    QStringList balances(qint64 supplier) const
    {
        db::Statement st(*db, QStringLiteral("SELECT YuruyenBakiye FROM tbltedarikciislem WHERE TedarikciKimlik = :s "
                                             "ORDER BY Tarih, Saat, Kimlik"));
        st.bind(QStringLiteral("s"), supplier);
        QStringList out;
        // A row without a running balance stays in the list as "null", so positions still match
        // the entries.
        while (st.step())
            out << (st.value(0).isNull() ? QStringLiteral("null")
                                         : Money::fromRaw(st.value(0).toLongLong()).toString(2));
        return out;
    }
    int count(const QString& table, const QString& where = QStringLiteral("1=1")) const
    {
        return db->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }
    // Joining columns with || gives NULL as soon as one of them is NULL, and the whole result then
    // reads "null".
    QString value(const QString& sql) const
    {
        const QVariant v = db->scalar(sql);
        return v.isNull() ? QStringLiteral("null") : v.toString();
    }
    // QVERIFY2 returns only from check() itself: the test is marked as failed, but statements
    // after the call still run.
    void check() const { QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join(QLatin1Char('\n')))); }
};

} // namespace kv::test

/*
 * Seeds a program folder's database with customers and account rows, then reads back what a
 * collection left there as plain text. The adding helpers write straight to the tables, past any
 * open account book, so a book that is already loaded has to load again to see them. The reading
 * helpers turn rows into strings joined by "|", which lets a test compare a whole row at once.
 * Tests derive from the fixture and end with check().
 */
#pragma once

#include "base/format/Money.h"
#include "base/settings/AppSettings.h"
#include "support/ProgramFolderFixture.h"
#include "support/RefusedWrites.h"

#include <QStringList>
#include <QTest>

namespace kv::test {

// A program folder with customers and their account rows, and readers of what a
// collection leaves in the account and the cash book.
struct CollectionFixture : ProgramFolderFixture {
    // Returns the new customer's Sirano. YuruyenBakiyeHesapla starts at 1, and the failed balance
    // test expects to find that value unchanged.
    qint64 addCustomer(const QString& adi, const QString& soyadi)
    {
        db->exec(QStringLiteral("INSERT INTO tblmusteri (Adi, Soyadi, Cep, Lakabi, Telefon, Fax, TcNo, Email, Adres, "
                                "YuruyenBakiyeHesapla) VALUES (:a, :s, '(532)111-2233', 'FİAT', 'DOBLO', '125000', "
                                "'34 ABC 12', 'KIRMIZI', 'MODA CAD.', 1)"),
                 {{QStringLiteral("a"), adi}, {QStringLiteral("s"), soyadi}});
        return db->lastInsertId();
    }
    // An account row in whole units, with its running balance as the book would have stored it.
    qint64 addRow(qint64 customer, const QString& tarih, const QString& yapilan, qint64 borc, qint64 tahsilat,
                  qint64 balance)
    {
        // Saat is fixed at 09:00:00, which the tests rely on when they correct a row. Amounts are
        // stored raw at 10000 to the unit, so 500 units go in as 5000000. Nothing here computes
        // the balance, so the caller passes a consistent one: a debt of 1000 followed by a
        // collection of 300 needs 700.
        db->exec(QStringLiteral("INSERT INTO tblislem (Islemid, Tarih, Saat, Yapilan, Borc, Tahsilat, YuruyenBakiye) "
                                "VALUES (:c, :t, '09:00:00', :y, :b, :h, :yb)"),
                 {{QStringLiteral("c"), customer},
                  {QStringLiteral("t"), tarih},
                  {QStringLiteral("y"), yapilan},
                  {QStringLiteral("b"), Money::fromUnits(borc).raw()},
                  {QStringLiteral("h"), Money::fromUnits(tahsilat).raw()},
                  {QStringLiteral("yb"), Money::fromUnits(balance).raw()}});
        return db->lastInsertId();
    }
    qint64 debt(qint64 customer, const QString& tarih, qint64 units, qint64 balance)
    {
        return addRow(customer, tarih, QStringLiteral("BAKIM"), units, 0, balance);
    }
    qint64 collection(qint64 customer, const QString& tarih, qint64 units, qint64 balance)
    {
        // The "(Tahsilat)" ending is what a saved collection carries too, so a correction can
        // start from such a row.
        return addRow(customer, tarih, QStringLiteral("NAKİT (Tahsilat)"), 0, units, balance);
    }
    // Writing a cash-book row fails from now on.
    void lockCashBook()
    {
        test::refuseWrites(*db, QStringLiteral("kasa_kilit"), QStringLiteral("INSERT"), QStringLiteral("tblkasa"),
                           QStringLiteral("kasa yazılamadı"));
    }
    void setAutoIncome(bool on) { AppSettings(*db).saveAutoIncome(on); }

    // Each cash-book row as "Tarih|Saat|Tur|Tip|Aciklama|Giren|Cikan", amounts with two decimals.
    QStringList cashRows()
    {
        QStringList out;
        // A table that does not exist reads the same as one without rows.
        if (!db->tableExists(QStringLiteral("tblkasa"))) return out;
        db::Statement st(*db, QStringLiteral("SELECT Tarih, Saat, Tur, Tip, Aciklama, Giren, Cikan FROM tblkasa "
                                             "ORDER BY Kimlik"));
        while (st.step()) {
            QStringList cells;
            for (int c = 0; c < 5; ++c) cells << st.value(c).toString();
            for (int c = 5; c < 7; ++c) cells << Money::fromRaw(st.value(c).toLongLong()).toString(2);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // An account row as "Tarih|Saat|Yapilan|Borc|Tahsilat|YuruyenBakiye".
    QString accountRow(qint64 sirano)
    {
        db::Statement st(*db, QStringLiteral("SELECT Tarih, Saat, Yapilan, Borc, Tahsilat, YuruyenBakiye FROM tblislem "
                                             "WHERE Sirano = :s"));
        st.bind(QStringLiteral("s"), sirano);
        // "yok" stands for a missing row and "boş" for a null amount, which keeps null apart from
        // a stored 0,00.
        if (!st.step()) return QStringLiteral("yok");
        QStringList cells {st.value(0).toString(), st.value(1).toString(), st.value(2).toString()};
        for (int c = 3; c < 6; ++c)
            cells << (st.value(c).isNull() ? QStringLiteral("boş")
                                           : Money::fromRaw(st.value(c).toLongLong()).toString(2));
        return cells.join(QLatin1Char('|'));
    }
    int rows(const QString& table)
    {
        return db->tableExists(table) ? db->scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt() : 0;
    }
    // Takes the highest number over all customers, not the last row of one.
    qint64 lastRow() { return db->scalar(QStringLiteral("SELECT max(Sirano) FROM tblislem")).toLongLong(); }
    QString soundFile() const { return folder.file(QStringLiteral("ses_kasa.wav")); }

    // QVERIFY2 returns only from check() itself when it fails, so the tests call it as their last
    // step.
    void check() const { QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join(QLatin1Char('\n')))); }
};

} // namespace kv::test

/*
 * Writes customers and account rows into a program folder's data file with plain SQL and reads
 * them back the same way, without going through the account book. A test can so store balances
 * that are wrong on purpose and see afterwards which of them were rewritten. Adding a customer or
 * an account row returns its new key, which the other functions take. Debts and collections both
 * go through addRow(), and amounts are stored as Money's raw integers.
 */
#pragma once

#include "base/format/Money.h"
#include "support/ProgramFolderFixture.h"
#include "support/RefusedWrites.h"

#include <QStringList>
#include <QVariant>
#include <map>
#include <optional>

namespace kv::test {

// A program folder with customers and account rows written straight into its data file.
struct AccountFixture : ProgramFolderFixture {
    // With the flag off, as it is by default, the first load of the customer recomputes the
    // balances; with it on, they are shown as stored.
    qint64 addCustomer(const QString& adi, bool balancesTrusted = false)
    {
        db->exec(QStringLiteral("INSERT INTO tblmusteri (Adi, YuruyenBakiyeHesapla) VALUES (:a, :h)"),
                 {{QStringLiteral("a"), adi}, {QStringLiteral("h"), balancesTrusted ? 1 : 0}});
        return db->lastInsertId();
    }

    // amounts in whole units unless given raw; a debt when borc is not zero
    qint64 addRow(qint64 customer, const QString& tarih, const QString& saat, std::optional<Money> borc,
                  std::optional<Money> tahsilat, std::optional<Money> balance = std::nullopt,
                  const QString& yapilan = QStringLiteral("İŞ"))
    {
        // An absent amount stays an invalid QVariant, standing for NULL, while Money() counts as
        // an amount that is given. A row from debt() so has its Tahsilat filled in, and only its
        // balance is left out unless the caller passes one.
        const auto money = [](std::optional<Money> m) { return m ? QVariant(m->raw()) : QVariant(); };
        // Islemid holds the customer's key here; the row's own key is Sirano, which is what comes
        // back as the result.
        db->exec(QStringLiteral("INSERT INTO tblislem (Islemid, Tarih, Saat, Yapilan, Borc, Tahsilat, "
                                "YuruyenBakiye) VALUES (:c, :t, :s, :y, :b, :h, :yb)"),
                 {{QStringLiteral("c"), customer},
                  {QStringLiteral("t"), tarih},
                  {QStringLiteral("s"), saat},
                  {QStringLiteral("y"), yapilan},
                  {QStringLiteral("b"), money(borc)},
                  {QStringLiteral("h"), money(tahsilat)},
                  {QStringLiteral("yb"), money(balance)}});
        return db->lastInsertId();
    }
    qint64 debt(qint64 customer, const QString& tarih, const QString& saat, qint64 units,
                std::optional<Money> balance = std::nullopt)
    {
        return addRow(customer, tarih, saat, Money::fromUnits(units), Money(), balance);
    }
    qint64 collection(qint64 customer, const QString& tarih, const QString& saat, qint64 units,
                      std::optional<Money> balance = std::nullopt)
    {
        // The entry window checks count on this wording: the row's collection text is expected to
        // be the part before the bracket, "NAKİT".
        return addRow(customer, tarih, saat, Money(), Money::fromUnits(units), balance,
                      QStringLiteral("NAKİT (Tahsilat)"));
    }

    void addLineItem(qint64 row)
    {
        db->exec(QStringLiteral("INSERT INTO tblislemdetay (IslemKimlik, Adi) VALUES (:k, 'PARÇA')"),
                 {{QStringLiteral("k"), row}});
    }
    int lineItems(qint64 row)
    {
        return db
                ->scalar(QStringLiteral("SELECT count(*) FROM tblislemdetay WHERE IslemKimlik = :k"),
                         {{QStringLiteral("k"), row}})
                .toInt();
    }
    int rowCount(qint64 customer)
    {
        return db
                ->scalar(QStringLiteral("SELECT count(*) FROM tblislem WHERE Islemid = :c"),
                         {{QStringLiteral("c"), customer}})
                .toInt();
    }

    // Stored running balances by row key, in whole units with decimals as text ("-12,50").
    std::map<qint64, QString> balances(qint64 customer)
    {
        // The query gives no order, but the map sorts by row key, so the balances come out as the
        // rows were written and not by date. Four decimals are shown, so -30 units reads
        // "-30,0000"; a missing balance reads "boş" and can't be mistaken for zero.
        std::map<qint64, QString> out;
        db::Statement st(*db, QStringLiteral("SELECT Sirano, YuruyenBakiye FROM tblislem WHERE Islemid = :c"));
        st.bind(QStringLiteral("c"), customer);
        while (st.step())
            out[st.value(0).toLongLong()] =
                    st.value(1).isNull() ? QStringLiteral("boş") : Money::fromRaw(st.value(1).toLongLong()).toString(4);
        return out;
    }
    QString balance(qint64 row)
    {
        const QVariant v = db->scalar(QStringLiteral("SELECT YuruyenBakiye FROM tblislem WHERE Sirano = :s"),
                                      {{QStringLiteral("s"), row}});
        return v.isNull() ? QStringLiteral("boş") : Money::fromRaw(v.toLongLong()).toString(4);
    }
    // Changes the stored balance alone. The customer's trust flag stays, so a trusted customer
    // goes on showing this number.
    void setBalance(qint64 row, qint64 units)
    {
        db->exec(QStringLiteral("UPDATE tblislem SET YuruyenBakiye = :b WHERE Sirano = :s"),
                 {{QStringLiteral("b"), Money::fromUnits(units).raw()}, {QStringLiteral("s"), row}});
    }
    bool trusted(qint64 customer)
    {
        return db->scalar(QStringLiteral("SELECT YuruyenBakiyeHesapla FROM tblmusteri WHERE Sirano = :s"),
                          {{QStringLiteral("s"), customer}})
                       .toInt() != 0;
    }
    void setTrusted(qint64 customer, bool trusted)
    {
        db->exec(QStringLiteral("UPDATE tblmusteri SET YuruyenBakiyeHesapla = :h WHERE Sirano = :s"),
                 {{QStringLiteral("h"), trusted ? 1 : 0}, {QStringLiteral("s"), customer}});
    }
    // Writing the running balance of the given row fails from now on, after the rows walked
    // before it were written.
    void lockBalance(qint64 row)
    {
        // Only an update of this one column on this one row is refused; inserts, deletes and other
        // columns still work. The text "bakiye kilitli" is what the tests expect to see in the
        // error message. setBalance() on the row would fail as well.
        test::refuseWrites(*db, QStringLiteral("kilit"), QStringLiteral("UPDATE OF YuruyenBakiye"),
                           QStringLiteral("tblislem"), QStringLiteral("bakiye kilitli"),
                           QStringLiteral("OLD.Sirano = %1").arg(row));
    }
};

} // namespace kv::test

#pragma once

#include "base/format/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

namespace kv {

// One movement of the till: a tblkasa row. Exactly one of the two amounts is used; the
// other stays 0. No balance is stored: balances are always summed from the rows.
struct CashMovement {
    static QString in() { return QStringLiteral("Giren"); }
    static QString out() { return QStringLiteral("Çıkan"); }
    static QString cash() { return QStringLiteral("Nakit"); }
    // The money types the boxes offer, cash first.
    static QStringList moneyTypes();

    // Money in (Tur "Giren") or out (Tur "Çıkan") of the given amount.
    static CashMovement income(const QDate& tarih, const QTime& saat, const QString& aciklama, Money amount,
                               const QString& tip);
    static CashMovement expense(const QDate& tarih, const QTime& saat, const QString& aciklama, Money amount,
                                const QString& tip);

    qint64 kimlik = 0; // 0 until stored
    QDate tarih;
    QTime saat;
    QString tur;
    QString aciklama;
    Money giren;
    Money cikan;
    QString tip;

    bool isIn() const { return tur == in(); }
    bool isOut() const { return tur == out(); }
    // Rows with money out are drawn red, all others green.
    bool drawnAsOut() const { return !cikan.isZero(); }
    // The amount of its own direction (Giren for "Giren", Cikan for "Çıkan").
    Money amount() const { return isOut() ? cikan : giren; }

    bool operator==(const CashMovement&) const = default;
};

} // namespace kv

#pragma once

#include "base/format/Money.h"

#include <QDate>
#include <QString>

namespace kv {

namespace db {
class Dataset;
}

// One row of tblstok. Empty texts and missing dates are stored as NULL.
struct Product {
    qint64 kimlik = 0;
    QString barkodu;
    QString oemNo;
    QString adi;
    double adet = 1;
    QString birim;
    Money alisFiyati;
    Money satisFiyati;
    QDate alisTarihi;
    QDate sonKullanmaTarihi;
    QString alinanYer;
    QString adres;

    // The current row of a dataset that holds the product columns.
    static Product fromCurrentRow(const db::Dataset& rows);
};

// The expiry a purchase date suggests: two years on, the day clamped to the month's end.
QDate defaultExpiry(const QDate& purchase);

} // namespace kv

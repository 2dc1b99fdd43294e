#pragma once

#include <QDateTime>
#include <QString>

namespace kv {

// One work order (tblisemirleri) with the customer columns the list shows. The order date
// keeps the time of day it was entered: posting writes it as the account row's time.
struct WorkOrder {
    qint64 kimlik = 0;
    qint64 musid = 0;
    QString emirNo;
    QString km;
    QString sikayet;
    QDateTime tarih;
    QDate teslimTarihi;
    bool pasif = false;
    QString ilgiliPersonel;
    // From the customer.
    QString adi;
    QString soyadi;
    QString cep;
    QString tcNo;
};

// What the entry window writes into an order.
struct WorkOrderInput {
    QString emirNo;
    QString km;
    QString sikayet;
    QDateTime tarih;
    QDate teslimTarihi;
    QString ilgiliPersonel;
    bool pasif = false;
};

// "EN-" and the order's key.
inline QString orderNumber(qint64 kimlik)
{
    return QStringLiteral("EN-") + QString::number(kimlik);
}

} // namespace kv

#pragma once

#include "base/format/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace kv::db {
class Database;
class Dataset;
} // namespace kv::db

namespace kv {

// One tblcek row.
struct Cheque {
    qint64 kimlik = 0; // 0 until stored
    QString cekTuru; // "Alınan" or "Verilen"
    QDate kesideTarihi; // the due date
    Money tutar;
    QString cekNo;
    QString alacakli;
    QString hesapSahibi;
    QString bankaAdi;
    QString bankaSubesi;
    QString hesapNo;
    QString ibanNo;
    QString durumu;
    QString aciklama;

    bool isReceived() const { return cekTuru.trimmed() != QStringLiteral("Verilen"); }

    // The states the entry window offers for a kind, the first preselected.
    static QStringList statesFor(bool received);

    // The cash-book text of a cheque taken into the till: "<holder> AİT dd.MM.yyyy TARİHLİ ÇEK".
    QString cashText() const;
    // What a collection or payment gets when this cheque is picked: "dd.MM.yyyy Vade Tarihli Çek".
    QString pickText() const;
};

// The cheque on a dataset's current row.
Cheque chequeAt(const db::Dataset& rows);

// Writing cheques. Every write is one transaction.
class ChequeStore {
public:
    explicit ChequeStore(db::Database& db) : db_(db) { }

    // Appends the cheque and, when asked, its cash-book income row of type "Çek" dated now:
    // both or neither. Returns the new key.
    qint64 add(const Cheque& cheque, bool withCashRow, const QDateTime& now);
    // Rewrites every field of the row; false when the row is gone.
    bool update(qint64 kimlik, const Cheque& cheque);
    // The row by key; a cheque with key 0 when there is none.
    Cheque read(qint64 kimlik);

private:
    db::Database& db_;
};

} // namespace kv

#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace kv {

namespace db {
class Database;
}

// The customer whose account is open: the owner and the one vehicle, in the columns'
// older names (Lakabi make, Telefon model, Fax first kilometres, TcNo plate, Email engine
// number, SasiNo chassis).
struct AccountCustomer {
    qint64 sirano = 0;
    QString adi;
    QString soyadi;
    QString lakabi;
    QString telefon;
    QString cep;
    QString fax;
    QString tcNo;
    QString email;
    QString sasiNo;
    QString vergiNo;
    QString vergiDairesi;
    QString firma;
    QString adres;
    QString aciklama;
    QDate bakimTarihi;
    bool yuruyenBakiyeHesapla = false;

    // The customer by key; nothing when there is no such customer.
    static std::optional<AccountCustomer> read(db::Database& db, qint64 sirano);
};

} // namespace kv

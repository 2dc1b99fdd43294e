#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace kv {

namespace db {
class Database;
}

// One tblmusteri row: the owner and the one vehicle. Several columns keep older names and
// hold vehicle data: Lakabi make, Telefon model, Fax first kilometre reading, TcNo plate,
// Email engine number, SasiNo chassis number.
struct CustomerRecord {
    qint64 sirano = 0;
    QString adi;
    QString soyadi;
    QString firma;
    QString lakabi;
    QString telefon;
    QString cep;
    QString fax;
    QString tcNo;
    QString grubu;
    QString email;
    QString sasiNo;
    QString vergiNo;
    QString vergiDairesi;
    QString adres;
    QString aciklama;
    QDate bakimTarihi; // invalid: no maintenance reminder (stored as null)
    bool yuruyenBakiyeHesapla = false;
};

// Reading and writing customer rows. Text is stored as typed, never trimmed.
class CustomerStore {
public:
    explicit CustomerStore(db::Database& db) : db_(db) { }

    // The customer by key; nothing when there is no such row.
    std::optional<CustomerRecord> read(qint64 sirano) const;
    // How many customers carry exactly this name and surname.
    int sameNameCount(const QString& adi, const QString& soyadi) const;
    // Appends a new customer and returns its key. An empty group stays null, and the
    // account book is told that the running balances are still to be computed.
    qint64 add(const CustomerRecord& customer);
    // Writes every field of the correction window over the row, the group also when empty;
    // the running-balance flag is left alone. Throws db::DbError when the row is gone.
    void update(qint64 sirano, const CustomerRecord& customer);
    // Deletes the customer row only: account rows, work orders and notes stay.
    // Throws db::DbError when the row is gone.
    void remove(qint64 sirano);
    // The groups in use, in the order the statement returns them, empty ones left out.
    QStringList groups() const;

private:
    db::Database& db_;
};

} // namespace kv

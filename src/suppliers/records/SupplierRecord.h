#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kv {

namespace db {
class Database;
}

// One tbltedarikci row: a firm the workshop buys from.
struct SupplierRecord {
    qint64 kimlik = 0;
    QString adi;
    QString sektoru;
    QString kisiAdi;
    QString kisiSoyadi;
    QString telefon;
    QString cep;
    QString fax;
    QString email;
    QString adres;
    QString vergiDairesi;
    QString vergiNumarasi;
    QString aciklama;
    bool yuruyenBakiyeHesapla = false; // the running balances were computed at least once
};

// Reading and writing supplier rows. Text is stored as typed, never trimmed.
class SupplierStore {
public:
    explicit SupplierStore(db::Database& db) : db_(db) { }

    std::optional<SupplierRecord> read(qint64 kimlik) const;
    // Appends a new supplier, its running balances still to be computed; returns its key.
    qint64 add(const SupplierRecord& supplier);
    // Writes the twelve fields of the windows over the row; the flag is left alone.
    // Throws db::DbError when the row is gone.
    void update(qint64 kimlik, const SupplierRecord& supplier);
    // How many account entries point to the supplier.
    int entryCount(qint64 kimlik) const;
    // Deletes the supplier and its account entries in one transaction, so that no entry is
    // left that no window can reach. Throws db::DbError when the row is gone.
    void remove(qint64 kimlik);
    // The sectors in use, empty ones left out.
    QStringList sectors() const;

private:
    db::Database& db_;
};

} // namespace kv

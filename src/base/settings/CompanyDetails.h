#pragma once

#include "base/settings/SingleRow.h"

#include <optional>

namespace kv {

// The workshop's own details: the single row of tblfirma.
struct CompanyDetails {
    QString adi;
    QString yetkili;
    QString telefon;
    QString web;
    QString email;
    QString vergiNo;
    QString vergiDairesi;
    QString iban;
    QString adres;
    QString logoYolu;
    bool operator==(const CompanyDetails&) const = default;
};

class CompanyStore {
public:
    explicit CompanyStore(db::Database& db) : row_(db, QStringLiteral("tblfirma")) { }

    CompanyDetails load() const;
    // Writes every detail but the logo, and the logo's path too when one is given, in one
    // statement.
    void save(const CompanyDetails& details, const std::optional<QString>& logoPath = std::nullopt);
    void saveLogo(const QString& path);

private:
    SingleRow row_;
};

} // namespace kv

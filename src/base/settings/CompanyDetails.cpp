/*
 * Loads and saves the workshop's details as one row of text columns in tblfirma. Empty fields are
 * written as null and read back as empty strings, so a details object survives the round trip. The
 * logo path is handled apart, because a save may leave it alone.
 */
#include "base/settings/CompanyDetails.h"

namespace kv {

CompanyDetails CompanyStore::load() const
{
    const QVariantMap v = row_.read({QStringLiteral("Adi"), QStringLiteral("Yetkili"), QStringLiteral("Telefon"),
                                     QStringLiteral("Web"), QStringLiteral("Email"), QStringLiteral("VergiNo"),
                                     QStringLiteral("VergiDairesi"), QStringLiteral("iban"), QStringLiteral("Adres"),
                                     QStringLiteral("LogoYolu")});
    auto text = [&v](const char* column) { return v.value(QLatin1String(column)).toString(); };
    // Filled by position: this order must match the fields of CompanyDetails. All are strings, so
    // a swapped pair would compile and show up only as wrong data.
    return {text("Adi"),     text("Yetkili"),      text("Telefon"), text("Web"),   text("Email"),
            text("VergiNo"), text("VergiDairesi"), text("iban"),    text("Adres"), text("LogoYolu")};
}

void CompanyStore::save(const CompanyDetails& d, const std::optional<QString>& logoPath)
{
    QVariantMap values {{QStringLiteral("Adi"), SingleRow::nullWhenEmpty(d.adi)},
                        {QStringLiteral("Yetkili"), SingleRow::nullWhenEmpty(d.yetkili)},
                        {QStringLiteral("Telefon"), SingleRow::nullWhenEmpty(d.telefon)},
                        {QStringLiteral("Web"), SingleRow::nullWhenEmpty(d.web)},
                        {QStringLiteral("Email"), SingleRow::nullWhenEmpty(d.email)},
                        {QStringLiteral("VergiNo"), SingleRow::nullWhenEmpty(d.vergiNo)},
                        {QStringLiteral("VergiDairesi"), SingleRow::nullWhenEmpty(d.vergiDairesi)},
                        {QStringLiteral("iban"), SingleRow::nullWhenEmpty(d.iban)},
                        {QStringLiteral("Adres"), SingleRow::nullWhenEmpty(d.adres)}};
    // Without a path the column stays out of the update and the stored logo is kept. A given but
    // empty path is different: it sets the column to null.
    if (logoPath) values[QStringLiteral("LogoYolu")] = SingleRow::nullWhenEmpty(*logoPath);
    row_.write(values);
}

void CompanyStore::saveLogo(const QString& path)
{
    row_.write({{QStringLiteral("LogoYolu"), SingleRow::nullWhenEmpty(path)}});
}

} // namespace kv

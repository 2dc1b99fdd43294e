/*
 * Copies database content into the plain structures that reports read: the stored company details
 * into a CompanyInfo, and a dataset's rows into a TableData with the same field names and column
 * order. The copied rows hold their values as variants, with chosen fields turned into money
 * values on the way.
 */
#include "report/DataFeed.h"

#include "db/Dataset.h"
#include "report/Value.h"
#include "settings/CompanyDetails.h"

namespace kv {

report::CompanyInfo readCompany(db::Database& db)
{
    const CompanyDetails d = CompanyStore(db).load();
    report::CompanyInfo c;
    c.adi = d.adi;
    c.yetkili = d.yetkili;
    c.adres = d.adres;
    c.telefon = d.telefon;
    c.email = d.email;
    c.web = d.web;
    c.vergiDairesi = d.vergiDairesi;
    c.vergiNo = d.vergiNo;
    c.logoYolu = d.logoYolu;
    c.iban = d.iban;
    return c;
}

std::shared_ptr<report::TableData> rowsOf(const db::Dataset& rows)
{
    return rowsOf(rows, {});
}

std::shared_ptr<report::TableData> rowsOf(const db::Dataset& rows, const QStringList& moneyFields)
{
    QList<int> money;
    // Names the dataset doesn't have are skipped, so one list of money fields can serve queries
    // that return different columns.
    for (const QString& name : moneyFields)
        if (const int c = rows.fieldIndex(name); c >= 0) money << c;
    auto out = std::make_shared<report::TableData>(rows.fieldNames());
    const int columns = static_cast<int>(rows.fieldNames().size());
    out->reserve(rows.recordCount());
    for (int r = 0; r < rows.recordCount(); ++r) {
        QList<QVariant> values;
        values.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            const QVariant v = rows.valueAt(r, c);
            // A null amount stays null instead of turning into a zero; other money values are read
            // as raw integers.
            values << (money.contains(c) && !v.isNull() ? report::moneyValue(Money::fromRaw(v.toLongLong())) : v);
        }
        out->addRow(std::move(values));
    }
    return out;
}

} // namespace kv

/*
 * Brings database content into the forms reports read. Company details are copied field by field,
 * while dataset rows come either as an in-memory copy (rowsOf) or through an adapter that reads
 * the dataset on demand (rowsIn). Both ways turn the raw integers of the named money columns into
 * Money values and leave the other columns as they are.
 */
#include "base/report/DataFeed.h"

#include "base/db/Dataset.h"
#include "base/report/Value.h"
#include "base/settings/CompanyDetails.h"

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
    // Names the dataset does not have are skipped, so a caller may list money columns that a given
    // query leaves out.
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
            // A stored 12500 becomes the money value 1.25. Null stays null, so that it prints as
            // nothing instead of as a zero amount.
            values << (money.contains(c) && !v.isNull() ? report::moneyValue(Money::fromRaw(v.toLongLong())) : v);
        }
        out->addRow(std::move(values));
    }
    return out;
}

namespace {

// Holds a share of the dataset, which keeps it alive as long as the report data, and converts
// money at each read.
class DatasetRows final : public report::ReportData {
public:
    DatasetRows(std::shared_ptr<const db::Dataset> rows, const QStringList& moneyFields) : rows_(std::move(rows))
    {
        // One flag for each column, worked out once, so that reading a cell needs no search by
        // name.
        money_.fill(false, rows_->fieldNames().size());
        for (const QString& name : moneyFields)
            if (const int c = rows_->fieldIndex(name); c >= 0) money_[c] = true;
    }
    int rowCount() const override { return rows_->recordCount(); }
    int fieldIndex(const QString& name) const override { return rows_->fieldIndex(name); }
    QVariant value(int row, int field) const override
    {
        QVariant v = rows_->valueAt(row, field);
        if (money_.value(field) && !v.isNull()) return report::moneyValue(Money::fromRaw(v.toLongLong()));
        return v;
    }
    using ReportData::value;

private:
    std::shared_ptr<const db::Dataset> rows_;
    QList<bool> money_;
};

} // namespace

std::shared_ptr<const report::ReportData> rowsIn(std::shared_ptr<const db::Dataset> rows,
                                                 const QStringList& moneyFields)
{
    return std::make_shared<DatasetRows>(std::move(rows), moneyFields);
}

} // namespace kv

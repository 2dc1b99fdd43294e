#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kv::report {

// The rows a report prints, read by field name. The data layer offers its query results
// through this; small reports and tests fill a TableData.
// Money values travel as QVariant::fromValue(kv::Money), dates as QDate.
class ReportData {
public:
    virtual ~ReportData() = default;
    virtual int rowCount() const = 0;
    // Index of a field by name (letter case ignored, as the statements do), or -1.
    virtual int fieldIndex(const QString& name) const = 0;
    virtual QVariant value(int row, int field) const = 0;

    QVariant value(int row, const QString& name) const
    {
        const int field = fieldIndex(name);
        return field < 0 ? QVariant() : value(row, field);
    }
};

// Rows held in memory.
class TableData final : public ReportData {
public:
    TableData() = default;
    explicit TableData(const QStringList& fields);

    // A row shorter than the field list is padded with empty values.
    void addRow(QList<QVariant> values);
    void reserve(int rows) { rows_.reserve(rows); }

    const QStringList& fields() const { return fields_; }
    int rowCount() const override { return static_cast<int>(rows_.size()); }
    int fieldIndex(const QString& name) const override;
    QVariant value(int row, int field) const override;
    using ReportData::value;

private:
    QStringList fields_;
    QHash<QString, int> index_;
    QList<QList<QVariant>> rows_;
};

// A report without rows of its own (a form filled from labels) still prints its bands once.
class NoData final : public ReportData {
public:
    int rowCount() const override { return 0; }
    int fieldIndex(const QString&) const override { return -1; }
    QVariant value(int, int) const override { return {}; }
    using ReportData::value;
};

} // namespace kv::report

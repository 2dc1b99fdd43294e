/*
 * Keeps rows in memory and finds fields through an index of lower-cased names, so filling and
 * lookup must fold case alike.
 */
#include "base/report/ReportData.h"

namespace kv::report {

TableData::TableData(const QStringList& fields) : fields_(fields)
{
    // Of names that differ only in case, the last one wins.
    for (int i = 0; i < fields_.size(); ++i) index_.insert(fields_[i].toLower(), i);
}

void TableData::addRow(QList<QVariant> values)
{
    // Also cuts a longer row: with equal lengths, value() can check against fields_ alone.
    values.resize(fields_.size());
    rows_.append(std::move(values));
}

int TableData::fieldIndex(const QString& name) const
{
    return index_.value(name.toLower(), -1);
}

QVariant TableData::value(int row, int field) const
{
    if (row < 0 || row >= rows_.size() || field < 0 || field >= fields_.size()) return {};
    return rows_[row][field];
}

} // namespace kv::report

/*
 * Reads and writes one column of a settings row and maps its value to a sort specification.
 */
#include "stock/products/ProductOrder.h"

#include "base/settings/SingleRow.h"

namespace kv {

namespace {
const QString column = QStringLiteral("UrunSiralama");
}

QString ProductOrder::sortSpec(const QString& stored)
{
    // The comparison is exact, so "Adi" gives "Adi ASC" while "adi" gives "Barkodu ASC".
    return (stored == byName() ? byName() : byBarcode()) + QStringLiteral(" ASC");
}

QString ProductOrder::stored() const
{
    return SingleRow(db_, QStringLiteral("tblayar")).value(column).toString();
}

void ProductOrder::store(const QString& value)
{
    SingleRow(db_, QStringLiteral("tblayar")).write({{column, value}});
}

} // namespace kv

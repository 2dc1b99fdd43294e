#include "StockMovement.h"

#include "db/Database.h"

namespace kv {

namespace {

// The one product a name stands for.
const QString productKey = QStringLiteral("SELECT Kimlik FROM tblstok WHERE Adi = :prm_urunadi ORDER BY Kimlik LIMIT 1");
// The quantity after a change, rounded where the boxes stop taking decimals.
const QString changed = QStringLiteral("round(coalesce(Adet, 0) + :prm_miktar, 6)");

std::optional<double> number(const QVariant& v)
{
    if (!v.isValid()) return std::nullopt;
    return v.toDouble();
}

} // namespace

std::optional<double> StockMovement::quantity(const QString& name) const
{
    return quantityAfter(name, 0);
}

std::optional<double> StockMovement::quantityAfter(const QString& name, double delta) const
{
    return number(db_.scalar(QStringLiteral("SELECT %1 FROM tblstok WHERE Kimlik = (%2)").arg(changed, productKey),
                             {{QStringLiteral("prm_urunadi"), name}, {QStringLiteral("prm_miktar"), delta}}));
}

std::optional<double> StockMovement::change(const QString& name, double delta)
{
    const int rows = db_.exec(QStringLiteral("UPDATE tblstok SET Adet = %1 WHERE Kimlik = (%2)").arg(changed, productKey),
                              {{QStringLiteral("prm_urunadi"), name}, {QStringLiteral("prm_miktar"), delta}});
    if (rows == 0) return std::nullopt;
    return quantity(name);
}

} // namespace kv

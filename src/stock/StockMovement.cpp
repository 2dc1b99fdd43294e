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
    if (!read_)
        read_ = std::make_shared<db::Statement>(db_, QStringLiteral("SELECT %1 FROM tblstok WHERE Kimlik = (%2)")
                                                         .arg(changed, productKey));
    read_->reset();
    read_->bind(QStringLiteral("prm_urunadi"), name);
    read_->bind(QStringLiteral("prm_miktar"), delta);
    const QVariant value = read_->step() ? read_->value(0) : QVariant();
    read_->reset();
    return number(value);
}

std::optional<double> StockMovement::change(const QString& name, double delta)
{
    if (!update_)
        update_ = std::make_shared<db::Statement>(db_, QStringLiteral("UPDATE tblstok SET Adet = %1 WHERE Kimlik = (%2)")
                                                           .arg(changed, productKey));
    update_->reset();
    update_->bind(QStringLiteral("prm_urunadi"), name);
    update_->bind(QStringLiteral("prm_miktar"), delta);
    while (update_->step()) {
    }
    const int rows = db_.changes();
    update_->reset();
    if (rows == 0) return std::nullopt;
    return quantity(name);
}

} // namespace kv

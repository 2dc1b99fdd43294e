/*
 * Reads and changes the stock quantity of the product a name stands for. Reading and updating
 * share one key lookup and one rounding expression, so quantityAfter() foretells what change()
 * will store. Both go through bound(), which prepares a statement once and rebinds it for each
 * call.
 */
#include "stock/StockMovement.h"

#include "base/db/Database.h"

namespace kv {

namespace {

// The one product a name stands for.
const QString productKey =
        QStringLiteral("SELECT Kimlik FROM tblstok WHERE Adi = :prm_urunadi ORDER BY Kimlik LIMIT 1");
// The quantity after a change, rounded where the boxes stop taking decimals.
const QString changed = QStringLiteral("round(coalesce(Adet, 0) + :prm_miktar, 6)");

std::optional<double> number(const QVariant& v)
{
    // An invalid value means no row was found, which must stay distinct from a quantity of 0.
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
    db::Statement& st = bound(read_, QStringLiteral("SELECT %1 FROM tblstok WHERE Kimlik = (%2)"), name, delta);
    const QVariant value = st.step() ? st.value(0) : QVariant();
    // The value is already copied out, so the reset can end the read.
    st.reset();
    return number(value);
}

std::optional<double> StockMovement::change(const QString& name, double delta)
{
    db::Statement& st = bound(update_, QStringLiteral("UPDATE tblstok SET Adet = %1 WHERE Kimlik = (%2)"), name, delta);
    while (st.step()) {
    }
    const int rows = db_.changes();
    st.reset();
    // For an unknown name the subquery gives NULL, and Kimlik = NULL matches no row.
    if (rows == 0) return std::nullopt;
    return quantity(name);
}

db::Statement& StockMovement::bound(std::shared_ptr<db::Statement>& kept, const QString& sql, const QString& name,
                                    double delta) const
{
    // sql counts only on the first call for a kept pointer, so each pointer must stay with one
    // text.
    if (!kept) kept = std::make_shared<db::Statement>(db_, sql.arg(changed, productKey));
    kept->reset();
    kept->bind(QStringLiteral("prm_urunadi"), name);
    kept->bind(QStringLiteral("prm_miktar"), delta);
    return *kept;
}

} // namespace kv

/*
 * Runs the checks on a new or corrected product and passes it to the store; the first failing
 * check ends the run and is returned as the problem.
 */
#include "stock/products/ProductSaving.h"

namespace kv {

namespace {
bool blank(const QString& text)
{
    return text.trimmed().isEmpty();
}
} // namespace

ProductSaving::Added ProductSaving::addNew(const ProductInput& input)
{
    if (blank(input.adi)) return {ProductProblem::nameEmpty()};
    // An empty barcode skips the lookup, so products without one do not clash.
    if (!input.barkodu.isEmpty() && store_.barcodeExists(input.barkodu)) return {ProductProblem::barcodeExists()};
    if (store_.nameExists(input.adi)) return {ProductProblem::nameExists()};
    const ProductConversion c = convertInput(input);
    if (c.problem) return {c.problem};
    return {std::nullopt, store_.append(*c.product)};
}

ProductConversion ProductSaving::checkCorrection(const ProductInput& input) const
{
    if (blank(input.adi)) return {std::nullopt, ProductProblem::nameEmpty()};
    return convertInput(input);
}

void ProductSaving::storeCorrection(qint64 kimlik, Product product)
{
    // The key goes on the method's own copy; update picks its row by it.
    product.kimlik = kimlik;
    store_.update(product);
}

} // namespace kv

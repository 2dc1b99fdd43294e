#include "products/ProductList.h"

#include "db/DbError.h"

namespace kv {

namespace {

const QString columns = QStringLiteral(
    "SELECT Kimlik, Barkodu, OemNo, Adi, Adet, Birim, AlisFiyati, SatisFiyati, Adres, AlisTarihi, "
    "SonKullanmaTarihi, AlinanYer FROM tblstok");

// instr is a plain substring test: '%' and '_' typed into a box are just characters.
QString condition(ProductList::Search by, const QString& text)
{
    switch (by) {
    case ProductList::Search::Barkodu: return QStringLiteral("WHERE instr(Barkodu, :prm_ara) > 0");
    case ProductList::Search::Adi: return QStringLiteral("WHERE instr(Adi, :prm_ara) > 0");
    case ProductList::Search::OemNo:
        return text.isEmpty() ? QString() : QStringLiteral("WHERE instr(OemNo, :prm_ara) > 0");
    case ProductList::Search::All: return QString();
    }
    return QString();
}

} // namespace

ProductList::ProductList(db::Database& db) : rows_(db)
{
}

QString ProductList::statement(Search by, const QString& text)
{
    const QString where = condition(by, text);
    return where.isEmpty() ? columns : columns + QLatin1Char(' ') + where;
}

void ProductList::search(Search by, const QString& text)
{
    search_ = by;
    text_ = text;
    reload();
}

void ProductList::reload()
{
    rows_.clear();
    rows_.setText(statement(search_, text_));
    if (!condition(search_, text_).isEmpty()) rows_.setParam(QStringLiteral("prm_ara"), text_);
    rows_.open();
    if (!order_.isEmpty()) rows_.sort(order_);
}

bool ProductList::setOrder(const QString& spec)
{
    if (rows_.isActive()) {
        try {
            rows_.sort(spec);
        } catch (const db::DbError&) {
            rows_.sort(order_);
            return false;
        }
    }
    order_ = spec;
    return true;
}

std::optional<Product> ProductList::at(int position)
{
    if (position < 0 || position >= count()) return std::nullopt;
    rows_.moveTo(position);
    return Product::fromCurrentRow(rows_);
}

int ProductList::positionOf(qint64 kimlik) const
{
    const int key = rows_.fieldIndex(QStringLiteral("Kimlik"));
    if (key < 0) return -1;
    for (int i = 0; i < count(); ++i)
        if (rows_.valueAt(i, key).toLongLong() == kimlik) return i;
    return -1;
}

} // namespace kv

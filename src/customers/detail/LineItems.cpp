/*
 * Carries out what the user does with line items: it checks the input, asks where needed, and
 * writes through the store. Adding or removing a single item also moves stock, in the same
 * transaction as the item itself; changing an item or deleting all of a row's items leaves stock
 * alone. Questions are asked before a transaction is opened, so none is held open while a message
 * box waits.
 */
#include "customers/detail/LineItems.h"

#include "base/db/Database.h"
#include "base/format/Numbers.h"
#include "base/platform/MessageService.h"
#include "stock/StockMovement.h"

namespace kv {

namespace {

// Only the three figures have a name here, because only they can be refused as no number.
QString fieldName(ItemField field)
{
    switch (field) {
    case ItemField::Fiyat:
        return QStringLiteral("Fiyat");
    case ItemField::Miktar:
        return QStringLiteral("Miktar");
    case ItemField::Tutar:
        return QStringLiteral("Tutar");
    default:
        return QString();
    }
}

} // namespace

LineItems::LineItems(db::Database& db, MessageService& messages) : db_(db), messages_(messages), store_(db) { }

void LineItems::refuse(const QString& what)
{
    refuseFigure(what, messages_);
}

// Passes the item on, or translates the fault into this class's Result; the user has already seen
// the message by then. The price is checked before the quantity.
std::variant<LineItem, LineItems::Result> LineItems::read(const LineItemInput& input)
{
    auto read = readLineInput(input, FirstFigure::Price, messages_);
    if (LineItem* item = std::get_if<LineItem>(&read)) return std::move(*item);
    switch (std::get<LineInputFault>(read)) {
    case LineInputFault::NameMissing:
        return Result::NameMissing;
    case LineInputFault::PriceInvalid:
        return Result::PriceInvalid;
    case LineInputFault::QuantityInvalid:
        return Result::QuantityInvalid;
    case LineInputFault::AmountInvalid:
        return Result::AmountInvalid;
    }
    return Result::Declined;
}

LineItems::Result LineItems::add(qint64 islemKimlik, const LineItemInput& input)
{
    const auto read = this->read(input);
    if (const Result* refused = std::get_if<Result>(&read)) return *refused;
    const LineItem& item = std::get<LineItem>(read);

    StockMovement stock(db_);
    // The stock left if the sale goes through. With 3 in stock, selling 5 gives -2 and the
    // question is asked; selling 3 gives 0 and it is not. When there is no figure at all, both the
    // question and the stock change are skipped.
    const std::optional<double> left = stock.quantityAfter(item.adi, -item.miktarOrZero());
    if (left && *left < 0 &&
        !messages_.confirm(QStringLiteral("Satılan ürünün stok durumu bitmiş durumdadır. Yine de satış yapılsın mı?"),
                           QStringLiteral("Satış Onay İşlemi"), MsgIcon::Information, MsgAnswer::No))
        return Result::Declined;

    // One commit covers the stock change and the item, so neither is kept without the other.
    db::Transaction tx(db_);
    if (left) stock.takeOut(item.adi, item.miktarOrZero());
    store_.append(islemKimlik, item);
    tx.commit();
    return Result::Written;
}

// Stock stays as it was even when the quantity changes. Gone means that no row with this key was
// left to update.
LineItems::Result LineItems::update(qint64 kimlik, const LineItemInput& input)
{
    const auto read = this->read(input);
    if (const Result* refused = std::get_if<Result>(&read)) return *refused;
    return store_.update(kimlik, std::get<LineItem>(read)) ? Result::Written : Result::Gone;
}

// False both when the item no longer exists and when the user says No; in either case nothing has
// been written.
bool LineItems::remove(qint64 kimlik)
{
    // The item is read first because its name and quantity are needed to put the stock back once
    // its row is deleted.
    const std::optional<LineItem> item = store_.item(kimlik);
    if (!item) return false;
    StockMovement stock(db_);
    // Decides both the wording of the question and whether stock is returned; a piece of work that
    // is no product is simply deleted.
    const bool product = stock.isProduct(item->adi);
    const bool yes =
            product ? messages_.confirm(
                              QStringLiteral("İade alma işlemi gerçekleştirilecek. Ürün işlem detayından silinip, "
                                             "Ürünün miktarı, Mevcut ürünün miktarına eklenecek. İşleme devam "
                                             "edilsin mi ?"),
                              QStringLiteral("Güncelleme Onay"), MsgIcon::Information, MsgAnswer::No)
                    : messages_.confirm(QStringLiteral("Silme işlemi gerçekleştirilecek.  İşleme devam edilsin mi ?"),
                                        QStringLiteral("Silme Onay"), MsgIcon::Question, MsgAnswer::No);
    if (!yes) return false;
    db::Transaction tx(db_);
    if (product) stock.putBack(item->adi, item->miktarOrZero());
    store_.remove(kimlik);
    tx.commit();
    return true;
}

// No quantity goes back to stock here, unlike in remove(). The result is true once the user
// agrees, even if the row had no items.
bool LineItems::removeAll(qint64 islemKimlik)
{
    if (!messages_.confirm(QStringLiteral("Bu işleme ait Tüm Kayıtlar silinecek. Bu İşlemin Geri Dönüşü Yoktur. "
                                          "Devam Etmek İstiyor musunuz ?"),
                           QStringLiteral("Silme Onay İşlemi"), MsgIcon::Information, MsgAnswer::No))
        return false;
    store_.removeAll(islemKimlik);
    return true;
}

// Changes one cell and returns the item as it now stands in the database, or nothing when the text
// was refused or the item is gone. The other columns are not worked out again: a new quantity
// leaves the amount as it was.
std::optional<LineItem> LineItems::setField(qint64 kimlik, ItemField field, const QString& text)
{
    QVariant value;
    const QString typed = text.trimmed();
    switch (field) {
    case ItemField::Fiyat:
    case ItemField::Tutar:
        // An emptied figure is allowed: value stays an empty QVariant and clears the column. Text
        // of spaces only counts as empty too.
        if (!typed.isEmpty()) {
            const std::optional<Money> amount = Money::parse(typed);
            if (!amount) {
                refuse(fieldName(field));
                return std::nullopt;
            }
            // The store expects ten-thousandths, so 12,5 is passed on as 125000.
            value = amount->raw();
        }
        break;
    case ItemField::Miktar:
        if (!typed.isEmpty()) {
            const std::optional<double> number = parseNumber(typed);
            if (!number) {
                refuse(fieldName(field));
                return std::nullopt;
            }
            value = *number;
        }
        break;
    case ItemField::Barkodu:
    case ItemField::Adi:
    case ItemField::Aciklama:
        // Text is stored with the spaces it was typed with; only a completely empty one clears the
        // column.
        if (!text.isEmpty()) value = text;
        break;
    }
    if (!store_.setField(kimlik, field, value)) return std::nullopt;
    // Read back from the table, so the caller shows what was really stored.
    return store_.item(kimlik);
}

} // namespace kv

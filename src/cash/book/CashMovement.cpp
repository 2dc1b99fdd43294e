/*
 * Builds new movements with key 0 and the amount on the side of their direction, the other side
 * staying 0, and names the money types on offer.
 */
#include "cash/book/CashMovement.h"

namespace kv {

QStringList CashMovement::moneyTypes()
{
    return {cash(), QStringLiteral("Kart"), QStringLiteral("Senet"), QStringLiteral("Çek")};
}

CashMovement CashMovement::income(const QDate& tarih, const QTime& saat, const QString& aciklama, Money amount,
                                  const QString& tip)
{
    // The values follow the order of the fields in the struct, so a field added or moved there
    // must be matched here.
    return CashMovement {0, tarih, saat, in(), aciklama, amount, Money(), tip};
}

CashMovement CashMovement::expense(const QDate& tarih, const QTime& saat, const QString& aciklama, Money amount,
                                   const QString& tip)
{
    return CashMovement {0, tarih, saat, out(), aciklama, Money(), amount, tip};
}

} // namespace kv

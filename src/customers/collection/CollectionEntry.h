#pragma once

#include "customers/accountbook/AccountBook.h"
#include "customers/collection/ReceiptDetails.h"

#include <QDate>
#include <QTime>

namespace kv {

class AppContext;

// What the collection window holds when it saves.
struct CollectionInput {
    QString aciklama;
    std::optional<Money> amount; // nothing when the amount box does not hold a number
    QDate tarih;
    QTime saat;
    QString paraTipi;
    std::optional<QString> tooLarge; // the message when the amount is more than an amount holds
};

// Which key saved: "F10-Ekle" stays for the next collection and writes no cash-book row,
// "F5-Kaydet" closes and may write one.
enum class CollectionKey { F10Ekle, F5Kaydet };

// A collection of the account book's customer: its checks, and the account row with its
// cash-book row and the book's follow-up in one transaction. Knows nothing of windows;
// every refusal and data-layer failure is told to the user here.
class CollectionEntry {
public:
    // The description's room on one line of the account.
    static constexpr int descriptionLimit = 39;

    CollectionEntry(AppContext& app, AccountBook& book) : app_(app), book_(book) { }

    // The description without its outer spaces is longer than its room.
    static bool overLimit(const QString& text) { return text.trimmed().size() > descriptionLimit; }
    // The text with characters taken off its end until it fits.
    static QString cutToLimit(QString text);
    void tellOverLimit() const;

    // A new collection: the row (and with F5, when the settings ask for it, the cash-book
    // row), then the book's totals and append step, then the till's sound. The new row's
    // key; 0 when refused or nothing was stored.
    qint64 add(const CollectionInput& in, CollectionKey key);
    // The row the book put into editing is rewritten, the editing finished and the balances
    // recomputed. False when refused or nothing was stored (the editing goes on).
    bool correct(const CollectionInput& in);

    // The cash-book row's description: name, surname and the collection's description.
    static QString cashText(const AccountCustomer& customer, const QString& aciklama);
    // The receipt's texts, with the balance the book shows now.
    ReceiptDetails receipt(const CollectionInput& in) const;

private:
    bool acceptable(const CollectionInput& in, const QString& emptyMessage) const;

    AppContext& app_;
    AccountBook& book_;
};

} // namespace kv

#pragma once

#include "base/format/Money.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace kv {

// One debt or sale as the entry window's boxes hold it, before any check.
struct DebtEntry {
    QString sikayet; // the customer's request or complaint
    QString km; // kilometres, stored as shown
    QString yapilan; // product sold or work done
    std::optional<Money> fiyat; // unit price; nothing when the text is not a number
    QString adet; // quantity as typed ("2,5")
    std::optional<Money> borc; // amount owed; nothing when the text is not a number
    QDate tarih;
    QTime saat;
    std::optional<QDate> odemeSozu; // the promised payment date, when ticked
    QString aciklama;
    std::optional<QString> tooLarge; // the message when a money box holds more than an amount holds

    // The longest texts the account rows keep.
    static constexpr int sikayetLimit = 255;
    static constexpr int kmLimit = 20;
    static constexpr int yapilanLimit = 100;
    static constexpr int aciklamaLimit = 255;
};

} // namespace kv

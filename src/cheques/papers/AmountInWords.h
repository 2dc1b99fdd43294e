#pragma once

#include "base/format/Money.h"

#include <QString>
#include <optional>

namespace kv {

// An amount written out in Turkish capitals without blanks between the words, as the
// printed note carries it: "BİNBEŞYÜZ.TÜRKLİRASI / ELLİ.KURUŞ ". Kuruş are the first two
// decimals (further decimals dropped). Every amount the money type holds fits; a negative
// amount has no written form and gives nothing.
struct AmountWords {
    QString lira; // "BİNBEŞYÜZ", empty for 0
    QString kurus; // "ELLİ", empty for 0

    QString full() const; // lira + ".TÜRKLİRASI / " + kuruş + ".KURUŞ "
    QString liraPart() const; // lira + ".TÜRKLİRASI "
    QString kurusPart() const; // kuruş + ".KURUŞ "
};

std::optional<AmountWords> amountInWords(Money amount);

} // namespace kv

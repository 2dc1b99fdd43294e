/*
 * Spells a non-negative amount in Turkish capitals by cutting the lira into groups of three digits
 * and the kuruş into two, then looking each digit up in word tables. amountInWords() does the
 * arithmetic and fills an AmountWords, whose three text methods add the fixed endings. The tables
 * are constant and no call changes shared state.
 */
#include "cheques/papers/AmountInWords.h"

#include <array>

namespace kv {

namespace {

// Indexed by the digit itself; the entry for 0 is empty, so a zero digit adds no word.
const std::array<QString, 10> units {QString(),
                                     QStringLiteral("BİR"),
                                     QStringLiteral("İKİ"),
                                     QStringLiteral("ÜÇ"),
                                     QStringLiteral("DÖRT"),
                                     QStringLiteral("BEŞ"),
                                     QStringLiteral("ALTI"),
                                     QStringLiteral("YEDİ"),
                                     QStringLiteral("SEKİZ"),
                                     QStringLiteral("DOKUZ")};
const std::array<QString, 10> tens {QString(),
                                    QStringLiteral("ON"),
                                    QStringLiteral("YİRMİ"),
                                    QStringLiteral("OTUZ"),
                                    QStringLiteral("KIRK"),
                                    QStringLiteral("ELLİ"),
                                    QStringLiteral("ALTMIŞ"),
                                    QStringLiteral("YETMİŞ"),
                                    QStringLiteral("SEKSEN"),
                                    QStringLiteral("DOKSAN")};
// Six groups of three digits, highest first; 18 digits hold every lira amount of the type.
const std::array<QString, 6> scales {QStringLiteral("KATRİLYON"), QStringLiteral("TRİLYON"), QStringLiteral("MİLYAR"),
                                     QStringLiteral("MİLYON"),    QStringLiteral("BİN"),     QString()};

// Takes 0 to 999, since the hundreds digit indexes units. A hundred is said without "one": 100
// gives "YÜZ", 315 gives "ÜÇYÜZ" + "ON" + "BEŞ".
QString group(int value)
{
    const int hundreds = value / 100;
    QString words;
    if (hundreds == 1)
        words = QStringLiteral("YÜZ");
    else if (hundreds > 1)
        words = units[static_cast<size_t>(hundreds)] + QStringLiteral("YÜZ");
    return words + tens[static_cast<size_t>(value / 10 % 10)] + units[static_cast<size_t>(value % 10)];
}

} // namespace

QString AmountWords::full() const
{
    return lira + QStringLiteral(".TÜRKLİRASI / ") + kurus + QStringLiteral(".KURUŞ ");
}

QString AmountWords::liraPart() const
{
    return lira + QStringLiteral(".TÜRKLİRASI ");
}

QString AmountWords::kurusPart() const
{
    return kurus + QStringLiteral(".KURUŞ ");
}

std::optional<AmountWords> amountInWords(Money amount)
{
    if (amount.raw() < 0) return std::nullopt;
    qint64 lira = amount.raw() / Money::Scale;
    // The quotient must stay under 100, because its two digits index tables of ten entries.
    const int kurus = static_cast<int>(amount.raw() % Money::Scale / 100);

    std::array<int, 6> groups {};
    // Filled from the lowest group up, so the index matches scales: 1500 lira puts 500 in
    // groups[5] and 1 in groups[4].
    for (int i = 5; i >= 0; --i) {
        groups[static_cast<size_t>(i)] = static_cast<int>(lira % 1000);
        lira /= 1000;
    }
    AmountWords words;
    for (size_t i = 0; i < groups.size(); ++i) {
        // An empty group must drop its scale word too, or 1000000 would also name the thousands.
        if (groups[i] == 0) continue;
        const QString g = group(groups[i]) + scales[i];
        // "one thousand" is said without the "one"
        words.lira += (i == 4 && g == QStringLiteral("BİRBİN")) ? QStringLiteral("BİN") : g;
    }
    words.kurus = tens[static_cast<size_t>(kurus / 10)] + units[static_cast<size_t>(kurus % 10)];
    return words;
}

} // namespace kv

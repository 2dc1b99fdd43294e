/*
 * Makes texts and rows that push a report's columns to their limits. wideText() and digits() give
 * values of an exact length, and worstRows() spreads such values over a table while checking that
 * the report's printed fields are covered.
 */
#include "WorstCase.h"

namespace kv::test {

using namespace report;

QString wideText(int length)
{
    // Words of seven letters: long enough to be wide, short enough that a wrapped column
    // still breaks between words.
    static const QString letters = QStringLiteral("WĞÜŞMİÖÇ");
    QString out;
    out.reserve(length);
    // Each eighth character is a space. Adding i / 8 starts the next word one letter further on:
    // the first word is WĞÜŞMİÖ, the second ĞÜŞMİÖÇ.
    for (int i = 0; i < length; ++i) out += i % 8 == 7 ? QLatin1Char(' ') : letters[(i + i / 8) % letters.size()];
    // A length such as 8 would end in a space, which takes no visible room; a W keeps the length
    // exact.
    if (!out.isEmpty() && out.back() == QLatin1Char(' ')) out.back() = QLatin1Char('W');
    return out;
}

QString digits(int length)
{
    return QString(length, QLatin1Char('8'));
}

std::shared_ptr<TableData> worstRows(const Report& report, const QHash<QString, QVariant>& values, int rows,
                                     QStringList* missing)
{
    QHash<QString, QVariant> byLower;
    for (auto it = values.begin(); it != values.end(); ++it) byLower.insert(it.key().toLower(), it.value());
    for (int kind = 0; kind < BandKindCount; ++kind)
        for (const Element& element : report.band(static_cast<BandKind>(kind)).elements()) {
            const Value& v = element.value();
            if (element.kind() != Element::Kind::Text) continue;
            // Only plain fields and sums without a function are looked up by name; other values
            // need no entry.
            if (v.kind() != Value::Kind::Field && !(v.kind() == Value::Kind::Sum && !v.function())) continue;
            if (!byLower.contains(v.text().toLower()) && missing && !missing->contains(v.text())) *missing << v.text();
        }
    const QStringList fields = values.keys();
    auto data = std::make_shared<TableData>(fields);
    for (int r = 0; r < rows; ++r) {
        QList<QVariant> row;
        for (const QString& f : fields) {
            const QVariant v = values.value(f);
            if (v.typeId() == QMetaType::QVariantList) {
                const QVariantList list = v.toList();
                // With two entries, rows 0, 1 and 2 take the first, the second and the first
                // again; an empty list gives an empty value.
                row << (list.isEmpty() ? QVariant() : list[r % list.size()]);
            } else {
                row << v;
            }
        }
        data->addRow(row);
    }
    return data;
}

} // namespace kv::test

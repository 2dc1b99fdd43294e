#include "core/ui/CepBox.h"

#include <QLineEdit>

namespace kv {

namespace {

constexpr QChar blank(u'_');
// The mask's digit places in the stored form; every other place is a literal.
constexpr int digitPlaces[] = {1, 2, 3, 5, 6, 7, 9, 10, 11, 12};
const QString emptyForm = QStringLiteral("(   )   -    ");

} // namespace

void makeCepBox(QLineEdit* box)
{
    // Qt's "0" is an optional digit, like the "9" of the original mask.
    box->setInputMask(QStringLiteral("(000)000-0000;_"));
}

QString storedCep(const QLineEdit* box)
{
    // text() drops the blanks; the display keeps every place of the mask.
    QString shown = box->displayText();
    if (shown.size() != emptyForm.size()) return emptyForm;
    return shown.replace(blank, QLatin1Char(' '));
}

void showCep(QLineEdit* box, const QString& stored)
{
    QString digits;
    for (int place : digitPlaces) {
        const QChar c = place < stored.size() ? stored.at(place) : QChar(u' ');
        digits += c.isDigit() ? c : blank;
    }
    // The mask takes its own blank character in an optional place, so a gap stays a gap.
    box->setText(QLatin1Char('(') + digits.left(3) + QLatin1Char(')') + digits.mid(3, 3) + QLatin1Char('-') +
                 digits.mid(6));
}

} // namespace kv

#pragma once

#include <QString>

namespace kv {

// Masked boxes (telephone, IBAN) store their text with the mask's literal characters and
// every position kept: "(532)123-4567", or "(532)12 -    " when only part was typed, as the
// older program stored them. A box where nothing was typed stores empty text.
//
// emptyDisplay is what the box shows with nothing typed, blank marking each position to fill.
QString storedMaskText(const QString& display, const QString& emptyDisplay, QChar blank = QLatin1Char('_'));
// The text to put back into the box: positions left blank become the blank character, so
// that the box keeps every character in its place.
QString displayMaskText(const QString& stored, const QString& emptyDisplay, QChar blank = QLatin1Char('_'));

} // namespace kv

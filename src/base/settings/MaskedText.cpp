/*
 * Swaps the blank character for a space when storing masked text and back again for display,
 * comparing text and template position by position.
 */
#include "base/settings/MaskedText.h"

namespace kv {

QString storedMaskText(const QString& display, const QString& emptyDisplay, QChar blank)
{
    if (display == emptyDisplay) return QString();
    QString stored = display;
    // With the template "(___)", "(5__)" is stored as "(5  )". Literal characters of the mask are
    // left alone.
    for (qsizetype i = 0; i < stored.size() && i < emptyDisplay.size(); ++i)
        if (emptyDisplay[i] == blank && stored[i] == blank) stored[i] = QLatin1Char(' ');
    return stored;
}

QString displayMaskText(const QString& stored, const QString& emptyDisplay, QChar blank)
{
    QString display = stored;
    for (qsizetype i = 0; i < display.size() && i < emptyDisplay.size(); ++i)
        if (emptyDisplay[i] == blank && display[i] == QLatin1Char(' ')) display[i] = blank;
    return display;
}

} // namespace kv

/*
 * Puts the caption's colour into a style sheet as "#rrggbb" text, without any transparency, and
 * replaces the button's own sheet with it.
 */
#include "core/ui/ButtonStyle.h"

#include <QPushButton>

namespace kv {

QString captionButtonStyle(const QColor& color)
{
    return QStringLiteral("QPushButton { color: %1; font-weight: bold; }"
                          "QPushButton:disabled { color: #9a9a9a; font-weight: normal; }")
            .arg(color.name());
}

void styleCaptionButton(QPushButton* button, const QColor& color)
{
    button->setStyleSheet(captionButtonStyle(color));
}

} // namespace kv

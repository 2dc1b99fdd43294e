#pragma once

#include <QColor>
#include <QString>

class QPushButton;

namespace kv {

// The large buttons of the books draw their captions bold in a colour of their own (red
// in the account book). A disabled one must not look like it works: its caption turns
// grey and plain, as Qt's own buttons do.
QString captionButtonStyle(const QColor& color);
void styleCaptionButton(QPushButton* button, const QColor& color);

} // namespace kv

#include "core/ui/BoxHints.h"

#include <QLineEdit>
#include <QStyle>

namespace kv {

void setHint(QLineEdit* box, const QString& hint)
{
    box->setPlaceholderText(hint);
    // The text's room is the box less its frame, Qt's own 2-pixel margins and any text margins.
    const QMargins margins = box->textMargins();
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    const int needed =
            box->fontMetrics().horizontalAdvance(hint) + 2 * frame + 4 + margins.left() + margins.right() + 6;
    box->setMinimumWidth(qMax(box->minimumWidth(), needed));
}

} // namespace kv

/*
 * Answers questions about a page that is already laid out: which texts it holds and where each
 * line of a text prints. Line positions are worked out from the item's box, its style's line
 * height and its alignment.
 */
#include "core/report/Document.h"

namespace kv::report {

QStringList Document::texts(int page) const
{
    QStringList out;
    if (page < 0 || page >= pages.size()) return out;
    for (const PageItem& item : pages[page])
        if (item.kind == PageItem::Kind::Text && !item.text.isEmpty()) out << item.text;
    return out;
}

QRectF Document::lineRect(const PageItem& item, int line) const
{
    const int lines = item.multiLine ? static_cast<int>(item.text.count(QLatin1Char('\n'))) + 1 : 1;
    // A style without a measured height counts as 4 mm per line.
    const double lineHeight = lineHeights.value(item.style, 4);
    const double block = lines * lineHeight;
    const Qt::Alignment align = item.style < styles.size() ? styles[item.style].align : Qt::AlignVCenter;
    double top = item.rect.top();
    if (block < item.rect.height()) {
        if (align & Qt::AlignBottom)
            top = item.rect.bottom() - block;
        else if (align & Qt::AlignVCenter)
            top += (item.rect.height() - block) / 2;
    }
    const double width = qMax(0.0, item.rect.width() - 2 * TextPadding);
    return QRectF(item.rect.left() + TextPadding, top + line * lineHeight, width, lineHeight);
}

QList<QRectF> Document::lineRects(const PageItem& item) const
{
    QList<QRectF> out;
    if (item.kind != PageItem::Kind::Text || item.text.isEmpty()) return out;
    const int lines = item.multiLine ? static_cast<int>(item.text.count(QLatin1Char('\n'))) + 1 : 1;
    for (int i = 0; i < lines; ++i) out << lineRect(item, i);
    return out;
}

} // namespace kv::report

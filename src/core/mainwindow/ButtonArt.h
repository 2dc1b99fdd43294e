#pragma once

#include <QColor>
#include <QIcon>

namespace kv {

// The large pictures of the ribbon buttons, drawn by the program itself: a coloured tile
// with a white symbol and, where it helps to tell buttons apart, a small badge.
enum class Symbol {
    Person,
    Box,
    Clipboard,
    Book,
    Cash,
    Truck,
    Paper,
    Cheque,
    Chart,
    Calendar,
    Wrench,
    Gear,
    Building,
    Disk,
    Refresh,
    Question,
    Monitor,
    Info,
    Power,
};

enum class Badge { None, Plus, Pencil, List, Search };

struct ButtonPicture {
    Symbol symbol;
    Badge badge = Badge::None;
};

QIcon buttonIcon(ButtonPicture picture, const QColor& tile);

} // namespace kv

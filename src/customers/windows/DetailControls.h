#pragma once

#include <QPushButton>

namespace kv::detail {

// A control with its name, which is also how tests and the program find it.
template <typename T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A button that Enter never presses: Enter moves between the fields.
inline QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = named(new QPushButton(caption, parent), name);
    b->setAutoDefault(false);
    return b;
}

} // namespace kv::detail

#pragma once

#include <QString>

namespace kv::detail {

// A control with its name, which is also how tests and the program find it.
template<typename T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace kv::detail

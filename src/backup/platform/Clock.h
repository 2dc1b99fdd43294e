#pragma once

#include <QDate>

namespace sk {

// "Today" for the dated file names; tests fix it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
};

} // namespace sk

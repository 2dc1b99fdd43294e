#pragma once

#include "base/platform/Platform.h"

namespace kv::crashloop {

// The platform services of an unattended run: every question is answered Yes, nothing is
// shown, printed, played or started. "Now" is a fixed working day that moves on by the
// second, so that rows are written in order of time as they would be at the counter.
class QuietPlatform {
public:
    QuietPlatform();
    ~QuietPlatform();
    QuietPlatform(const QuietPlatform&) = delete;
    QuietPlatform& operator=(const QuietPlatform&) = delete;
    Platform& platform() { return *platform_; }

private:
    struct Services;
    std::unique_ptr<Services> services_;
    std::unique_ptr<Platform> platform_;
};

} // namespace kv::crashloop

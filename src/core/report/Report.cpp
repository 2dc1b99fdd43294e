#include "core/report/Report.h"

namespace kv::report {

namespace {

// Margins come from the settings as typed; whatever they say, some paper stays to print on.
constexpr double MinimumContent = 20;

void fitMargins(double paper, double& first, double& second)
{
    first = qMax(0.0, first);
    second = qMax(0.0, second);
    const double room = paper - MinimumContent;
    if (first + second > room) {
        const double scale = room > 0 ? room / (first + second) : 0;
        first *= scale;
        second *= scale;
    }
}

} // namespace

PageSetup PageSetup::custom(double widthMm, double heightMm)
{
    return PageSetup(qMax(50.0, widthMm), qMax(50.0, heightMm));
}

PageSetup& PageSetup::margins(double left, double top, double right, double bottom)
{
    fitMargins(width_, left, right);
    fitMargins(height_, top, bottom);
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    return *this;
}

} // namespace kv::report

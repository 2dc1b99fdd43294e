#include "BenchServices.h"

#include <cstdio>
#include <cstdlib>

namespace kv::bench {

MsgAnswer FailOnMessage::show(const QString& text, const QString&, MsgIcon, MsgButtons)
{
    std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
    std::exit(1);
}

std::optional<QString> FailOnMessage::input(const QString& title, const QString&, const QString&, bool)
{
    std::fprintf(stderr, "unexpected input box: %s\n", qPrintable(title));
    std::exit(1);
}

} // namespace kv::bench

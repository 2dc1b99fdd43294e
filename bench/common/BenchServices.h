#pragma once

#include "platform/MessageService.h"

namespace kv::bench {

// Benchmarks show no boxes; one would mean a failure the figures must not hide, so it
// ends the run.
class FailOnMessage final : public MessageService {
public:
    MsgAnswer show(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons) override;
    std::optional<QString> input(const QString& title, const QString& prompt, const QString& value,
                                 bool masked) override;
};

} // namespace kv::bench

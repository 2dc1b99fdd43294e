#pragma once

#include <functional>

namespace kv {

class MessageService;

// Runs a user's action. A data-layer failure ends the action and its message is shown in
// an error box; the data file is left as the failed statement's transaction left it.
// Returns false when the action failed.
bool guarded(MessageService& messages, const std::function<void()>& action);

} // namespace kv

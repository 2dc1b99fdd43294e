#pragma once

#include <QString>

namespace kv {

class MessageService;

// With no data file in the program folder: what a restore interrupted half-way left there
// is told to the user, and the safety copy it made (the data file as it was before the
// restore) is offered in its place. True when a data file is in place again and the start
// may go on; false after the user was told why the program ends.
bool offerSafetyCopyOfInterruptedRestore(const QString& programDir, MessageService& messages);

} // namespace kv

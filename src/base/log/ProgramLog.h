#pragma once

#include <QString>

namespace kv::programlog {

// The program's own log in the program folder: the technical detail of failures (the data
// engine's words, the exception behind an ended action) that the user is told of in Turkish.
// Owner-only, like every file of the workshop's data, and bounded: past LimitBytes the file
// becomes "<name>.1" (replacing the one before) and a new one starts.
inline constexpr const char* FileName = "karvola.log";
inline constexpr qint64 LimitBytes = 512 * 1024;

// Where the log goes; until a folder is set (tests that do not ask for it) nothing is written.
void setFolder(const QString& programDir);
// The log file's path, or empty when no folder is set.
QString path();
// One line, with the time before it. Safe from any thread; never fails the caller.
void write(const QString& line);

} // namespace kv::programlog

#pragma once

#include <QString>

namespace kv {

// Gives a program folder the installation settings and the data file it lacks, never
// touching either when it is there:
// - no settings file and no data file: a new installation with a random key of its own;
// - a data file without settings file: the default key it was made with, which karvola
//   then replaces at its first start;
// - no data file: an empty one of the current layout under the installation's key.
// Both files are owner-only. Returns an empty text, or what went wrong.
QString prepareProgramFolder(const QString& programDir);

} // namespace kv

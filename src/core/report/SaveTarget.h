#pragma once

#include <QString>
#include <functional>

namespace kv {
struct Platform;
}

namespace kv::report {

// The name as the save dialog gave it, and the filter chosen there, made into the path that
// will be written (an extension added, for example).
using FinishPath = std::function<QString(const QString& chosen, const QString& filter)>;

// Asks for a file with the save dialog and gives the path to write, or empty when cancelled.
// The question about a file already there is asked here, on the path as it will be written
// (the dialog itself would ask about the name before its extension is added): "Hayır"
// opens the dialog again. selectedFilter, when given, receives the filter chosen.
QString askSavePath(Platform& platform, const QString& title, const QString& filter, const QString& start,
                    const FinishPath& finish, QString* selectedFilter = nullptr);

// Whether path may be written: a file already there is replaced only on the user's "Evet".
bool mayReplace(Platform& platform, const QString& path);

} // namespace kv::report

#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace kv::import {

// "karvola --aktar ESKI.mdb [--parola=ŞİFRE]": converts the old books into the program
// folder's data file without a window, for a technician.
inline constexpr const char* ImportArgument = "--aktar";

// True when the arguments ask for the conversion (before any window is made).
bool wantsImport(int argc, char* argv[]);

// Runs it: the summary to out, the reason for a failure to err. 0 only when the books were
// converted and put in place; 1 when they were not (nothing changed); 2 for wrong arguments.
int runImport(const QString& programDir, const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace kv::import

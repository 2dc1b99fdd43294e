#pragma once

#include <QString>

namespace sk {

// True when another running process holds the file open, such as a main program that keeps
// its connection to the data file while idle (it locks the file only inside a transaction).
// Renaming the file under such a program would let it go on writing into the renamed copy.
// Sees the processes of the same user; always false where the system cannot tell.
bool isOpenInAnotherProcess(const QString& path);

} // namespace sk

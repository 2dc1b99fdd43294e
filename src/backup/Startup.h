#pragma once

#include "backup/Leftovers.h"
#include "backup/ProgramFolder.h"

#include <QDateTime>

namespace sk {

// The application's name as the taskbar shows it. The display name is left unset on
// purpose: Qt would append it to every window title.
void nameApplication();

// The user's file that keeps the places of saklavan's temporary files between runs.
QString placesFile();

// Removes what killed copies left behind: in the program folder, its "Yedek" folder and
// every remembered place, own temporary files written before startedAt (none in the program
// folder while its data file is missing). Returns how many.
int removeOwnLeftovers(const ProgramFolder& folder, const RememberedPlaces& places, const QDateTime& startedAt);

} // namespace sk

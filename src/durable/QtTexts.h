#pragma once

class QCoreApplication;

namespace durable {

// Both programs speak Turkish in Qt's own windows too.

// Loads Qt's own Turkish texts (qtbase_tr from the system's Qt translations), so that the
// standard dialogs and buttons (file dialogs, "İptal", "Tamam") speak Turkish whatever
// the machine's language, and makes every file dialog Qt's own, which those texts reach
// (a desktop's native dialog follows the desktop's language instead).
// False when the translations are not installed; the program then runs with English ones.
bool loadQtTranslations(QCoreApplication& app);

// Before the application object exists: dates and sizes that Qt formats with the machine's
// own locale (the file dialogs' "Date Modified" column) follow Turkish, not "18 Dec 2026".
void useTurkishSystemDates();

} // namespace durable

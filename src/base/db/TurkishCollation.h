#pragma once

#include <QString>

struct sqlite3;

namespace kv {

// "Order By Adi Collate TURKCE": names in the Turkish alphabet's order (C Ç, G Ğ, I İ, O Ö,
// S Ş, U Ü), letter case aside, ties broken by the stored text. Sorting in the statement
// keeps a keystroke in the finder quick over tens of thousands of customers.
inline const QString turkishCollation = QStringLiteral("TURKCE");
// The collation's comparison of two UTF-8 texts: negative, zero or positive, as in strcmp.
int compareTurkish(const char* a, int lengthA, const char* b, int lengthB);
// Every file connection the program opens has it (Database::open and create register it).
bool registerTurkishCollation(sqlite3* handle);

} // namespace kv

#pragma once

#include <QChar>
#include <QString>

namespace kv {

// The Turkish capital of a typed character: i -> İ, ı -> I, other letters as usual,
// every other character unchanged.
QChar turkishUpper(QChar c);
QString turkishUpper(const QString& text);
// The Turkish small letter: I -> ı, İ -> i.
QString turkishLower(const QString& text);

// The supplier e-mail box's key mapping: ç ğ ı İ ş ü become c g i i s u; every other key
// passes unchanged and is shown in lower case.
QChar emailKey(QChar c);

// The stored form of a partly typed mobile number, matched with "contains":
// 1-2 digits "(12", 3 "(123)", 4-6 "(123)45", 7-10 "(123)456-7890", more than 10: empty.
QString mobilePattern(const QString& typed);

} // namespace kv

#pragma once

#include <QString>

class QLineEdit;

namespace kv {

// The mobile number box: "(999)999-9999" with "_" shown for the digits not yet typed.
// The data file keeps the mask's literals and a space for every blank, so an untouched box
// is stored as "(   )   -    " and a full one as "(532)123-4567".
void makeCepBox(QLineEdit* box);
QString storedCep(const QLineEdit* box);
// Shows a stored number; what does not fit the mask is dropped, as typing it would.
void showCep(QLineEdit* box, const QString& stored);

} // namespace kv

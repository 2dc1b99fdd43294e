#pragma once

#include <QString>

class QLineEdit;

namespace kv {

// Shows hint in the empty box in grey and keeps the box wide enough for the whole hint.
void setHint(QLineEdit* box, const QString& hint);

} // namespace kv

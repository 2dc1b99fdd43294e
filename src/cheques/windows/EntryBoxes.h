#pragma once

#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

namespace kv {

class MessageService;

// Small pieces the cheque and note entry windows share.
QLineEdit* entryBox(QWidget* parent, const char* name, int maxLength);
// Fills a state box with a kind's states, the first chosen.
void offerStates(QComboBox* box, const QStringList& states);
// The entry check's warning: title "Uyarı", information icon, focus to the box.
void entryWarning(MessageService& messages, const QString& text, QWidget* box);

// The IBAN box keeps its mask's blanks: a box left as it was stores 32 blanks.
void setUpIbanBox(QLineEdit* box);
QString ibanStored(const QLineEdit* box);
void setIbanStored(QLineEdit* box, const QString& stored);

} // namespace kv

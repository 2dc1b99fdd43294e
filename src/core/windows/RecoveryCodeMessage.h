#pragma once

#include <QString>

namespace kv {

class MessageService;

// The one showing of a new recovery code of the program password (after the settings
// window or the login's F12 set a password).
QString recoveryCodeTitle();
QString recoveryCodeText(const QString& code);
void showRecoveryCode(MessageService& messages, const QString& code);

} // namespace kv

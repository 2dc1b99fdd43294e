/*
 * Composes the Turkish title and text that present a password recovery code, and shows them
 * through the message service.
 */
#include "core/windows/RecoveryCodeMessage.h"

#include "base/platform/MessageService.h"

namespace kv {

QString recoveryCodeTitle()
{
    return QStringLiteral("Parola Kurtarma Kodu");
}

QString recoveryCodeText(const QString& code)
{
    return QStringLiteral("Parola kurtarma kodunuz:\n\n%1\n\n"
                          "Parolanızı unutursanız giriş ekranında F12 tuşuna basıp bu kodu girerek yeni bir parola "
                          "belirleyebilirsiniz.\n"
                          "Bu kod yalnızca şimdi gösterilir. Lütfen yazıp güvenli bir yerde saklayınız.")
            .arg(code);
}

void showRecoveryCode(MessageService& messages, const QString& code)
{
    // With no code there is nothing to keep, and the text would show a gap in its place.
    if (code.isEmpty()) return;
    messages.info(recoveryCodeText(code), recoveryCodeTitle());
}

} // namespace kv

#pragma once

#include <QString>

namespace sk {

// Asks the user for a password or key; what is typed is not shown.
class SecretPrompt {
public:
    virtual ~SecretPrompt() = default;
    // False when the user cancels.
    virtual bool ask(const QString& text, const QString& title, QString& answer) = 0;
};

} // namespace sk

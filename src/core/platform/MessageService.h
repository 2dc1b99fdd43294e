#pragma once

#include <QString>
#include <optional>

namespace kv {

enum class MsgIcon { None, Information, Warning, Error, Question };

// The application's title, which plain message boxes carry as their caption.
inline const QString ApplicationTitle = QStringLiteral("Velorin");
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// Every message box and input box of the program goes through this service, so that
// windows can be driven by tests that answer from a script.
class MessageService {
public:
    virtual ~MessageService() = default;

    virtual MsgAnswer show(const QString& text, const QString& title, MsgIcon icon,
                           MsgButtons buttons) = 0;

    // Returns nothing when the user cancels.
    virtual std::optional<QString> input(const QString& title, const QString& prompt,
                                         const QString& value, bool masked = false) = 0;

    // A plain message: the application's title, no icon.
    void plain(const QString& text) { show(text, ApplicationTitle, MsgIcon::None, MsgButtons::Ok); }
    void info(const QString& text, const QString& title) {
        show(text, title, MsgIcon::Information, MsgButtons::Ok);
    }
    void warning(const QString& text, const QString& title) {
        show(text, title, MsgIcon::Warning, MsgButtons::Ok);
    }
    void error(const QString& text, const QString& title) {
        show(text, title, MsgIcon::Error, MsgButtons::Ok);
    }
    // Yes/No question; true on Yes.
    bool confirm(const QString& text, const QString& title, MsgIcon icon = MsgIcon::Question) {
        return show(text, title, icon, MsgButtons::YesNo) == MsgAnswer::Yes;
    }
};

} // namespace kv

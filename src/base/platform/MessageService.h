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

    // defaultButton is the answer Enter gives: a question whose Yes destroys data passes No.
    virtual MsgAnswer show(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons,
                           MsgAnswer defaultButton) = 0;
    // The first button (Tamam, Evet) is the default.
    MsgAnswer show(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons)
    {
        return show(text, title, icon, buttons,
                    buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgAnswer::Ok : MsgAnswer::Yes);
    }

    // Returns nothing when the user cancels.
    virtual std::optional<QString> input(const QString& title, const QString& prompt, const QString& value,
                                         bool masked = false) = 0;

    // A plain message: the application's title, no icon.
    void plain(const QString& text) { show(text, ApplicationTitle, MsgIcon::None, MsgButtons::Ok); }
    void info(const QString& text, const QString& title) { show(text, title, MsgIcon::Information, MsgButtons::Ok); }
    void warning(const QString& text, const QString& title) { show(text, title, MsgIcon::Warning, MsgButtons::Ok); }
    void error(const QString& text, const QString& title) { show(text, title, MsgIcon::Error, MsgButtons::Ok); }
    // Yes/No question; true on Yes. Questions whose Yes destroys data pass MsgAnswer::No as
    // the default button, so that a hasty Enter keeps the data.
    bool confirm(const QString& text, const QString& title, MsgIcon icon = MsgIcon::Question,
                 MsgAnswer defaultButton = MsgAnswer::Yes)
    {
        return show(text, title, icon, MsgButtons::YesNo, defaultButton) == MsgAnswer::Yes;
    }
};

} // namespace kv

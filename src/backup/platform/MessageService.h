#pragma once

#include <QString>

namespace sk {

enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// Every message box of saklavan goes through this, so that tests can answer from a script.
class MessageService {
public:
    virtual ~MessageService() = default;

    // defaultButton is the answer Enter gives: a question whose Yes destroys data passes No.
    virtual MsgAnswer show(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons,
                           MsgAnswer defaultButton) = 0;
    // The first button (Tamam, Evet) is the default.
    MsgAnswer show(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons)
    {
        return show(text, title, icon, buttons, buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Yes);
    }

    void info(const QString& text, const QString& title) { show(text, title, MsgIcon::Information, MsgButtons::Ok); }
    void error(const QString& text, const QString& title) { show(text, title, MsgIcon::Error, MsgButtons::Ok); }
    // Yes/No question; true on Yes. Questions whose Yes destroys data pass MsgAnswer::No as
    // the default button, so that a hasty Enter keeps the data.
    bool confirm(const QString& text, const QString& title, MsgAnswer defaultButton = MsgAnswer::Yes)
    {
        return show(text, title, MsgIcon::Question, MsgButtons::YesNo, defaultButton) == MsgAnswer::Yes;
    }
};

} // namespace sk

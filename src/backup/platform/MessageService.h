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

    virtual MsgAnswer show(const QString& text, const QString& title, MsgIcon icon,
                           MsgButtons buttons) = 0;

    void info(const QString& text, const QString& title)
    {
        show(text, title, MsgIcon::Information, MsgButtons::Ok);
    }
    void error(const QString& text, const QString& title)
    {
        show(text, title, MsgIcon::Error, MsgButtons::Ok);
    }
    // Yes/No question; true on Yes.
    bool confirm(const QString& text, const QString& title)
    {
        return show(text, title, MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes;
    }
};

} // namespace sk

#pragma once

#include <QString>
#include <optional>

namespace kv {

namespace db {
class Database;
}
class MessageService;

// The blank space above and below the statement and line-item reports, in millimetres,
// kept in tblayar and set from the account book's window menu.
class MarginSettings {
public:
    enum class Margin { StatementTop, StatementBottom, DetailTop, DetailBottom };

    MarginSettings(db::Database& db, MessageService& messages) : db_(db), messages_(messages) { }

    // The stored value; nothing when it is empty.
    std::optional<double> value(Margin margin) const;
    // Asks for a new value with the current one as the default. Cancelling stores the
    // default again; an answer that is not a number is refused with an error box and
    // stores nothing. True when a value was stored.
    bool ask(Margin margin);

    static QString column(Margin margin);

private:
    db::Database& db_;
    MessageService& messages_;
};

} // namespace kv

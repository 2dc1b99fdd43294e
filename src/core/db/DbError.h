#pragma once

#include <QString>
#include <stdexcept>

namespace kv::db {

// A failed open, statement or write. Its message is what the error box shows.
class DbError : public std::runtime_error {
public:
    // The kind of failure, for the few callers that tell the user more than the message.
    enum class Reason { Failed, Busy, ReadOnly, NotADatabase, Corrupt, Full, CannotOpen, Interrupted };

    explicit DbError(const QString& message, Reason reason = Reason::Failed)
        : std::runtime_error(message.toStdString()), message_(message), reason_(reason)
    {
    }
    const QString& message() const { return message_; }
    Reason reason() const { return reason_; }

private:
    QString message_;
    Reason reason_;
};

} // namespace kv::db

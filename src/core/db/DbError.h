#pragma once

#include <QString>
#include <stdexcept>

namespace kv::db {

// A failed open, statement or write. Its message is what the error box shows.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace kv::db

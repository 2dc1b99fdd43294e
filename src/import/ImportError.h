#pragma once

#include <QString>
#include <stdexcept>

namespace kv::import {

// Why old books cannot be brought over, in words for the user. Nothing has been changed
// when one is thrown.
class ImportError : public std::runtime_error {
public:
    explicit ImportError(QString message) : std::runtime_error(message.toStdString()), message_(std::move(message)) { }
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace kv::import

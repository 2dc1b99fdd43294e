#pragma once

#include <QString>
#include <stdexcept>

namespace kv::db {

// A failed open, statement or write. Its message is what the error box shows: Turkish, and
// saying what to do. The engine's own words stay in detail(), for the log.
class DbError : public std::runtime_error {
public:
    // The kind of failure; each has its text for the user (textOf).
    enum class Reason {
        Failed, // anything else the engine refused
        Busy, // another program holds the file
        ReadOnly,
        NotADatabase,
        Corrupt,
        Full, // no room left on the disk
        CannotOpen,
        Interrupted,
        IoError, // the disk failed to read or write
        Overflow, // a sum past the largest amount the books can hold
        TooComplex, // a search text longer than the engine takes
        TooBig, // a text or value past the engine's limit
        Constraint, // a rule of the file's layout (a key already there, a value missing)
        NoMemory,
        // The books on a server:
        ServerUnreachable, // no answer from the server's address
        ConnectionLost, // the connection broke during an action
        WrongPassword, // the server refused the user name or password
        NoRights, // the server's user may not do this
        NoDatabase, // the server has no database of that name
        SecureConnection, // TLS could not be set up or the certificate did not check out
    };

    explicit DbError(const QString& message, Reason reason = Reason::Failed, QString detail = {})
            : std::runtime_error(message.toStdString()), message_(message), reason_(reason), detail_(std::move(detail))
    { }

    // A failure the engine reported, with its result code and words. The user's text comes
    // from the kind; the engine's words (and what was being done, when given) go to the
    // program's log and stay in detail().
    static DbError fromEngine(int code, const QString& engineMessage, const QString& context = {});
    // The kind of an engine failure, by its result code and, where the code is the generic
    // one, its words.
    static Reason reasonOf(int code, const QString& engineMessage = {});
    // What the user is told of a failure of this kind.
    static QString textOf(Reason reason);
    // A failure a PostgreSQL server reported, by its SQLSTATE; connectionLost when the
    // connection itself is gone.
    static DbError fromServer(const QByteArray& sqlState, const QString& serverMessage, const QString& context,
                              bool connectionLost);
    // A connection the server or the network refused, by libpq's words.
    static DbError connectFailed(const QString& serverMessage);
    // What the user is told of a failure of this kind when the books are on a server.
    static QString serverTextOf(Reason reason);

    const QString& message() const { return message_; }
    Reason reason() const { return reason_; }
    const QString& detail() const { return detail_; }

private:
    QString message_;
    Reason reason_;
    QString detail_;
};

} // namespace kv::db

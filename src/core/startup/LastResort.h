#pragma once

#include <QApplication>
#include <QString>

namespace kv {

namespace db {
class Database;
}
class MessageService;

// The application of the run, with the last resort for a failure no window caught: an
// exception escaping a slot or an event handler would otherwise end the program. The action
// it broke ends there: an open transaction is rolled back (the data file stays as it was),
// the detail goes to the program's log and the user reads a Turkish error box.
class GuardedApplication final : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);

    // Where the box is shown and whose transaction is rolled back; until then a failure is
    // logged only. Both must outlive the event loop or be guarded again with nullptr.
    void guard(MessageService* messages, db::Database* db);

    bool notify(QObject* receiver, QEvent* event) override;

    // What the user is told of a failure that is not the data layer's own.
    static QString unexpectedText();

private:
    void endAction(const QString& userText, const QString& detail, QObject* receiver, QEvent* event);

    MessageService* messages_ = nullptr;
    db::Database* db_ = nullptr;
    bool telling_ = false;
};

} // namespace kv

#include "core/startup/LastResort.h"

#include "base/db/Database.h"
#include "base/log/ProgramLog.h"
#include "base/platform/MessageService.h"

#include <QEvent>
#include <exception>

namespace kv {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) { }

void GuardedApplication::guard(MessageService* messages, db::Database* db)
{
    messages_ = messages;
    db_ = db;
}

QString GuardedApplication::unexpectedText()
{
    return QStringLiteral("Beklenmeyen bir hata oluştu: yapılan işlem yarıda bırakıldı ve kaydedilmedi, veri dosyası "
                          "olduğu gibi kaldı.\nYapılacak iş: İşlemi yeniden deneyin. Hata sürerse programı kapatıp "
                          "yeniden açın ve program klasöründeki \"") +
           QString::fromLatin1(programlog::FileName) + QStringLiteral("\" dosyasını servisinize iletin.");
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const db::DbError& e) {
        endAction(e.message(), e.detail().isEmpty() ? e.message() : e.detail(), receiver, event);
    } catch (const std::exception& e) {
        endAction(unexpectedText(), QString::fromLocal8Bit(e.what()), receiver, event);
    } catch (...) {
        endAction(unexpectedText(), QStringLiteral("bilinmeyen istisna"), receiver, event);
    }
    return false;
}

void GuardedApplication::endAction(const QString& userText, const QString& detail, QObject* receiver, QEvent* event)
{
    const QString where = receiver ? QString::fromLatin1(receiver->metaObject()->className()) + QLatin1Char(' ') +
                                             receiver->objectName()
                                   : QString();
    programlog::write(QStringLiteral("Yakalanmamış hata (%1, olay %2): %3")
                              .arg(where.trimmed())
                              .arg(event ? int(event->type()) : 0)
                              .arg(detail));
    // Whatever the broken action began and did not finish is undone. Transactions on the
    // unwound stack have rolled back already; this is for one begun by hand. A guard still
    // alive belongs to an action further out (a modal window's loop runs inside it) and ends
    // its transaction itself.
    if (db_) {
        try {
            if (db_->inTransaction() && !db_->transactionGuarded()) db_->exec(QStringLiteral("ROLLBACK"));
        } catch (const db::DbError& e) {
            programlog::write(QStringLiteral("Geri alma yapılamadı: ") + e.detail());
        }
    }
    // A failure while the box is up is logged only: one box, not a cascade.
    if (!messages_ || telling_) return;
    telling_ = true;
    try {
        messages_->error(userText, QStringLiteral("Hata"));
    } catch (...) {
        programlog::write(QStringLiteral("Hata kutusu gösterilemedi."));
    }
    telling_ = false;
}

} // namespace kv

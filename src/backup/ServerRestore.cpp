#include "backup/ServerRestore.h"

#include "backup/DatabaseCopy.h"
#include "base/db/Database.h"
#include "base/schema/Schema.h"

namespace sk {

namespace {

const QString safetyNotWritten = QStringLiteral("Sunucudaki mevcut verilerin güvenlik kopyası yazılamadı.");
const QString readingStep = QStringLiteral("Sunucudaki mevcut veriler güvenlik kopyasına alınıyor...");
const QString writingStep = QStringLiteral("Yedekteki veriler sunucuya yazılıyor...");
const QString unchangedOnServer = QStringLiteral("Sunucudaki veriler değiştirilmedi.");
const QString commitUnknown = QStringLiteral("Sunucuyla bağlantı geri yüklemenin son adımında kesildi: geri yükleme "
                                             "tamamlanmış ya da hiç yapılmamış olabilir. Karvola'yı açıp verileri "
                                             "denetleyin; gerekirse geri yüklemeyi yeniden yapın.");

QString withReason(const QString& what, const QString& why)
{
    return why.isEmpty() ? what : what + QLatin1Char('\n') + why;
}

} // namespace

ServerRestore::ServerRestore(const ProgramFolder& folder, FileMover& mover, QString safetyCopy)
        : folder_(folder), mover_(mover), safety_(std::move(safetyCopy))
{ }

ServerRestore::~ServerRestore() = default;

QString ServerRestore::otherSeatsText(const QStringList& seats)
{
    return QStringLiteral("Veri sunucusuna bağlı başka Karvola bilgisayarları var: %1. Geri yüklemeden önce onlarda "
                          "Karvola'yı kapatın.")
            .arg(seats.join(QStringLiteral(", ")));
}

QString ServerRestore::refusal()
{
    try {
        if (!books_) books_ = kv::db::Database::connect(folder_.server());
        const QStringList others = books_->otherSeats();
        return others.isEmpty() ? QString() : otherSeatsText(others);
    } catch (const kv::db::DbError& e) {
        books_.reset();
        return e.message();
    }
}

ServerRestore::Outcome ServerRestore::replaceBooks(const QString& backupPath, const QString& backupPassword,
                                                   const Progress& progress, const Display& display)
{
    Outcome out;
    if (!books_) {
        const QString refused = refusal();
        if (!refused.isEmpty()) {
            out.message = withReason(refused, unchangedOnServer);
            return out;
        }
    }
    const QString password = folder_.databasePassword();
    // The backup itself is only read: its copy under this installation's key is what goes in.
    // Never placed; only the folder of the name counts, and a killed run's copy is a
    // temporary file the next start removes.
    DatabaseCopy incoming(folder_.dataFile());
    if (incoming.write(backupPath, backupPassword, password, CheckDepth::DataFile) != BackupFileProblem::None) {
        out.message = unchangedOnServer;
        return out;
    }
    // What the server holds now, as the file restore keeps the data file it replaces.
    DatabaseCopy safety(safety_);
    const auto reading = [&display](qint64 done, qint64 total) {
        if (display) display(readingStep, done, total);
    };
    if (safety.writeFromServer(*books_, password, CheckDepth::Pages, reading) != BackupFileProblem::None ||
        !safety.place(mover_)) {
        out.message = withReason(safetyNotWritten, safety.serverFailure()) + QLatin1Char('\n') + unchangedOnServer;
        return out;
    }

    bool committing = false;
    try {
        auto from = kv::db::Database::open(incoming.temporary(), password);
        kv::db::Transaction tx(*books_);
        // The server's DDL is transactional: until the commit every seat sees the old books.
        kv::schema::dropBooks(*books_);
        kv::schema::BooksCopy(*from, *books_).run([&](qint64 done, qint64 total) {
            if (display) display(writingStep, done, total);
            if (progress) progress(done, total);
        });
        // A seat that connected meanwhile would go on with books that are gone.
        const QStringList late = books_->otherSeats();
        if (!late.isEmpty()) {
            out.message = otherSeatsText(late) + QLatin1Char('\n') + unchangedOnServer;
            return out;
        }
        committing = true;
        tx.commit();
    } catch (const kv::db::DbError& e) {
        out.message = committing ? withReason(commitUnknown, e.message()) : withReason(e.message(), unchangedOnServer);
        return out;
    }
    out.result = Result::Restored;
    return out;
}

} // namespace sk

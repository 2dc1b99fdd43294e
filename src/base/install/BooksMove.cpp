/*
 * Moves the books between the data file and a server, with or without a window. Both directions
 * load the settings, refuse what cannot be moved, let BooksCopy fill an empty target, and change
 * which side the settings name as the last step. That final storeServer call is what switches the
 * installation, so it must stay after the copy and, on the way to a file, after the rename. Each
 * refusal or failure returns an Outcome whose done is still false, with a message for the user.
 * runBooksMove wraps the same two methods for the command line and takes the run lock itself.
 */
#include "base/install/BooksMove.h"

#include "base/db/Database.h"
#include "base/files/SafeFiles.h"
#include "base/install/InstallSettings.h"
#include "base/install/RunLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace kv {

namespace {

const QString moveToServerArgument = QStringLiteral("--sunucuya-tasi");
const QString moveToFileArgument = QStringLiteral("--dosyaya-al");

// Names the seats that block a move to a file, joined with commas, so that the user knows where to
// close the program.
QString otherSeatsText(const QStringList& seats)
{
    return QStringLiteral("Veri sunucusuna bağlı başka Karvola bilgisayarları var: %1. Onlarda Karvola kapatılmadan "
                          "veriler dosyaya alınamaz.")
            .arg(seats.join(QStringLiteral(", ")));
}

} // namespace

QString BooksMove::settingsPath() const
{
    return QDir(programDir_).filePath(QString::fromLatin1(InstallSettings::FileName));
}

QString BooksMove::dataFile() const
{
    return QDir(programDir_).filePath(QStringLiteral("Veri.mdb"));
}

BooksMove::Outcome BooksMove::toServer(const db::ServerAddress& server, const Progress& progress)
{
    Outcome out;
    const InstallSettings settings = InstallSettings::load(programDir_);
    if (!server.isSet()) {
        out.message = QStringLiteral("Veri sunucusunun adresi girilmemiş.");
        return out;
    }
    try {
        auto file = db::Database::open(dataFile(), settings.databasePassword());
        auto target = db::Database::connect(server);
        // Checked before the settings are touched, so a refused database changes nothing on either
        // side.
        if (!schema::BooksCopy::holdsNoBooks(*target)) {
            out.message = QStringLiteral("Sunucudaki \"%1\" veritabanında zaten veriler var. Veriler yalnızca boş bir "
                                         "veritabanına taşınır; sunucudaki veriler olduğu gibi bırakıldı.")
                                  .arg(server.database);
            return out;
        }
        // Until the copy is complete the settings name the file.
        if (!InstallSettings::storeServer(settingsPath(), server, false)) {
            out.message = QStringLiteral("Ayar dosyası (karvola.ini) yazılamadı: hiçbir şey değiştirilmedi.");
            return out;
        }
        // The figures are kept in the outcome even if a later step fails, so the command line can
        // still print them.
        out.tables = schema::BooksCopy(*file, *target).run(progress);
    } catch (const db::DbError& e) {
        // The settings are not put back here: an address already stored as YeniAdres stays there,
        // and serverNotInUse offers it for the next try.
        out.message = e.message();
        return out;
    }
    // This moves the host from YeniAdres to Adres. Until it succeeds the program goes on with the
    // file, which the copy only read.
    if (!InstallSettings::storeServer(settingsPath(), server, true)) {
        out.message = QStringLiteral("Veriler sunucuya kopyalandı, ama ayar dosyası (karvola.ini) yazılamadı: program "
                                     "dosyayla çalışmaya devam ediyor. Program klasörünün yazma iznini denetleyin.");
        return out;
    }
    out.done = true;
    out.message = QStringLiteral("Veriler sunucuya taşındı. Program bundan sonra \"%1\" sunucusundaki verilerle "
                                 "çalışacak; veri dosyası olduğu gibi duruyor.")
                          .arg(server.host);
    return out;
}

BooksMove::Outcome BooksMove::toFile(const Progress& progress, db::Database* running)
{
    Outcome out;
    const InstallSettings settings = InstallSettings::load(programDir_);
    if (!settings.onServer()) {
        out.message = QStringLiteral("Bu kurulum zaten veri dosyasıyla çalışıyor.");
        return out;
    }
    // The new file is made in the program folder itself because a one-step rename works only
    // within one file system. Its prefix also lets a later run clean it away if this one is
    // killed.
    const QString reserved = files::reserveTemporary(programDir_);
    if (reserved.isEmpty()) {
        out.message = QStringLiteral("Program klasörüne yazılamadı: hiçbir şey değiştirilmedi.");
        return out;
    }
    // Only the name was wanted: the empty file goes before create makes the database under it.
    QFile::remove(reserved);
    try {
        // The running program's connection leaves itself out of the seats it sees, so it is
        // asked before the copy's own connection is made.
        QStringList others = running ? running->otherSeats() : QStringList();
        auto source = db::Database::connect(settings.server());
        // Without a running program the copy's own connection is asked instead.
        if (!running) others = source->otherSeats();
        // Another seat could go on writing to the server after the copy was read, and those
        // entries would be missing from the file.
        if (!others.isEmpty()) {
            out.message = otherSeatsText(others);
            return out;
        }
        {
            // The copy's handle ends with this block, before the file is flushed and renamed
            // below.
            auto copy = db::Database::create(reserved, settings.databasePassword());
            out.tables = schema::BooksCopy(*source, *copy).run(progress);
        }
        // The empty message is a marker: the handler below replaces it with the text about the
        // disk, while database errors keep their own.
        if (!files::makeOwnerOnly(reserved) || !files::syncFile(reserved)) throw db::DbError(QString());
    } catch (const db::DbError& e) {
        QFile::remove(reserved);
        out.message = e.message().isEmpty() ? QStringLiteral("Yeni veri dosyası diske yazılamadı: hiçbir şey "
                                                             "değiştirilmedi.")
                                            : e.message();
        return out;
    }
    // The file the books left behind when they went to the server stays, under a second
    // name; the new file then takes the first in one rename, so the name is never empty.
    if (QFileInfo::exists(dataFile())) {
        const QString earlier = QDir(programDir_).filePath(QString::fromLatin1(EarlierFileName));
        // Only No stops the move. NotDurable means that the step has happened although the folder
        // could not be flushed.
        if (durable::keepCopy(dataFile(), earlier) == durable::Moved::No) {
            QFile::remove(reserved);
            out.message = QStringLiteral("Eski veri dosyası kenara alınamadı: hiçbir şey değiştirilmedi.");
            return out;
        }
    }
    // After a rename that was not made, the reserved file is removed and the settings still name
    // the server.
    if (files::replace(reserved, dataFile()) == durable::Moved::No) {
        QFile::remove(reserved);
        out.message = QStringLiteral("Yeni veri dosyası yerine konamadı: program sunucuyla çalışmaya devam ediyor.");
        return out;
    }
    // The host goes back from Adres to YeniAdres and the other server values stay, so a later move
    // to the server finds them again.
    if (!InstallSettings::storeServer(settingsPath(), settings.server(), false)) {
        out.message = QStringLiteral("Veriler dosyaya alındı, ama ayar dosyası (karvola.ini) yazılamadı: program "
                                     "sunucuyla çalışmaya devam ediyor.");
        return out;
    }
    out.done = true;
    out.message = QStringLiteral("Veriler sunucudan \"Veri.mdb\" dosyasına alındı. Program bundan sonra veri "
                                 "dosyasıyla çalışacak; sunucudaki veriler olduğu gibi duruyor.");
    return out;
}

bool wantsBooksMove(int argc, char* argv[])
{
    // Compares the raw arguments and skips the program's own name. The first literal must stay
    // equal to moveToServerArgument, which runBooksMove looks for.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--sunucuya-tasi") == 0 || std::strcmp(argv[i], "--dosyaya-al") == 0) return true;
    return false;
}

int runBooksMove(const QString& programDir, const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // Everything else counts as the move to a file, so wantsBooksMove must have said yes before
    // this is called. With both arguments given, the move to the server wins.
    const bool toServer = arguments.contains(moveToServerArgument);
    // Taken before the settings are read and kept until the function returns, so it covers the
    // whole move.
    RunLock lock(programDir);
    if (!lock.held()) {
        err << "Karvola bu klasörde açık: veriler taşınmadı. Önce programı kapatın.\n";
        return 1;
    }
    BooksMove move(programDir);
    // Starts at -1 so that the first report is printed even at 0.
    qint64 lastTenth = -1;
    const auto progress = [&](qint64 done, qint64 total) {
        // 37 of 120 gives 3, printed as %30. An empty total counts as finished, which also avoids
        // dividing by zero.
        const qint64 tenth = total > 0 ? done * 10 / total : 10;
        if (tenth != lastTenth) {
            lastTenth = tenth;
            out << QStringLiteral("  %") << tenth * 10 << QLatin1Char('\n');
            out.flush();
        }
    };
    BooksMove::Outcome outcome;
    if (toServer) {
        const InstallSettings settings = InstallSettings::load(programDir);
        // There is no prompt for an address: it must already be in the settings, and toServer
        // refuses one that is not set.
        const db::ServerAddress server = settings.serverNotInUse();
        out << QStringLiteral("Veriler \"%1\" sunucusundaki \"%2\" veritabanına taşınıyor…\n")
                        .arg(server.host, server.database);
        outcome = move.toServer(server, progress);
    } else {
        out << "Veriler sunucudan veri dosyasına alınıyor…\n";
        outcome = move.toFile(progress);
    }
    for (const schema::TableFigures& t : outcome.tables)
        out << QStringLiteral("  %1: %2 kayıt\n").arg(t.table, -20).arg(t.rows);
    (outcome.done ? out : err) << outcome.message << '\n';
    return outcome.done ? 0 : 1;
}

} // namespace kv

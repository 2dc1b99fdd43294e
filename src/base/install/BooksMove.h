#pragma once

#include "base/db/ServerAddress.h"
#include "base/schema/BooksCopy.h"

#include <QString>
#include <QTextStream>
#include <functional>
#include <vector>

namespace kv {

// Moving an installation's books between its data file and a server, all or nothing.
//
// To the server: the data file is copied into the server's empty database in one server
// transaction (a database that holds books already is refused), the copy is compared
// table by table, and only then do the settings name the server. While it runs the
// settings keep the address as "YeniAdres", so a kill at any moment leaves the installation
// on its untouched file. Back to a file: a new data file under the installation's key is
// made from one snapshot of the server beside the old one, compared, renamed over it (the
// old file kept as "Veri.mdb.onceki"), and only then do the settings name the file again.
// Either way a failure leaves the source untouched and the settings pointing at it.
//
// The caller holds the folder's run lock, so no run of the program uses the books meanwhile.
class BooksMove {
public:
    using Progress = schema::BooksCopy::Progress;
    struct Outcome {
        bool done = false;
        QString message; // Turkish: what happened, or why nothing did
        std::vector<schema::TableFigures> tables;
    };

    explicit BooksMove(QString programDir) : programDir_(std::move(programDir)) { }

    Outcome toServer(const db::ServerAddress& server, const Progress& progress = {});
    // running is the program's own connection to the server when the move is made from the
    // running program: it is not another seat.
    Outcome toFile(const Progress& progress = {}, db::Database* running = nullptr);

    static constexpr const char* EarlierFileName = "Veri.mdb.onceki";

private:
    QString settingsPath() const;
    QString dataFile() const;
    QString programDir_;
};

// "karvola --sunucuya-tasi" and "karvola --dosyaya-al", run in the program folder by a
// technician: the move without a window, a summary printed, exit status 0 only on success.
bool wantsBooksMove(int argc, char* argv[]);
int runBooksMove(const QString& programDir, const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace kv

#pragma once

#include "backup/ProgramFolder.h"

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

struct sqlite3;

namespace sk::test {

// The password of the test installations, written into their karvola.ini.
inline const QString testPassword = QStringLiteral("test-parola");

// Writes a data file of this program: keyed with password, a tbluser row whose User column
// holds marker and whose Versiyon is 1925, and extraRows filler rows so the file spans many
// pages. An empty password leaves the file unencrypted, as plain SQLite.
void createDataFile(const QString& path, const QString& marker, const QString& password = testPassword,
                    int extraRows = 0);
// Runs statements on a data file, keyed with password (plain SQLite when empty).
void execOn(const QString& path, const QString& sql, const QString& password = testPassword);
// The User column of the first tbluser row; empty when the file does not open.
QString markerOf(const QString& path, const QString& password = testPassword);

// Every row of every table, as text: what a data file holds, whatever its bytes. Copies
// made through SQLite hold the same rows in different bytes. Empty when it does not open.
QString contentsOf(const QString& path, const QString& password = testPassword);
// A value read by one query, as text; empty when the file does not open or the query fails.
QString queryOn(const QString& path, const QString& sql, const QString& password = testPassword);
// File permissions as the system shows them, e.g. 0600.
int permissionBits(const QString& path);

// Leaves path as a writer killed in the middle of a transaction leaves it: pages of an
// unfinished change already in the file, their old contents in a hot "-journal" beside it.
// Returns the committed contents, which any sound reader must see.
QString leaveInterruptedWrite(const QString& path, const QString& password = testPassword);

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);
// Every file under folder with its bytes, paths relative: the whole state of a folder.
QMap<QString, QByteArray> snapshot(const QString& folder);

// A fresh program folder in a temporary directory, with karvola.ini naming testPassword and
// a data file Veri.mdb marked "MEVCUT".
class TestProgramFolder {
public:
    TestProgramFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    ProgramFolder folder() const { return ProgramFolder(path()); }
    QString dataFile() const { return file(QStringLiteral("Veri.mdb")); }

private:
    QTemporaryDir dir_;
};

// Another connection holding the data file inside a transaction, as the main program does
// while it writes; released when destroyed.
class OpenTransaction {
public:
    enum class Kind { Reading, Writing };
    OpenTransaction(const QString& path, Kind kind, const QString& password = testPassword);
    ~OpenTransaction();
    OpenTransaction(const OpenTransaction&) = delete;
    OpenTransaction& operator=(const OpenTransaction&) = delete;

private:
    sqlite3* db_ = nullptr;
};

// Another process that keeps the file open and idle until destroyed, like a running main
// program between transactions. started() is false where no such helper can be run.
class ProcessHoldingFile {
public:
    explicit ProcessHoldingFile(const QString& path);
    ~ProcessHoldingFile();
    bool started() const { return started_; }

private:
    QProcess process_;
    bool started_ = false;
};

} // namespace sk::test

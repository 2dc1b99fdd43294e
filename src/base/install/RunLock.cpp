#include "base/install/RunLock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QSet>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kv {

RunLock::RunLock(const QString& programDir) : programDir_(programDir)
{
    const QByteArray path = QFile::encodeName(QDir(programDir).filePath(QString::fromLatin1(FileName)));
    fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        outcome_ = Outcome::Taken;
        return;
    }
    outcome_ = errno == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::CannotCreate;
    ::close(fd_);
    fd_ = -1;
}

RunLock::~RunLock()
{
    // Closing lets the lock go; the file stays for the next run.
    if (fd_ >= 0) ::close(fd_);
}

bool waitForRunLock(const QString& programDir, int timeoutMs, const std::function<void()>& tick)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (RunLock(programDir).outcome() != RunLock::Outcome::HeldElsewhere) return true;
        if (waited.elapsed() >= timeoutMs) return false;
        if (tick) tick();
        QThread::msleep(100);
    }
}

namespace {

// The closing mark is a lock on one byte of the run lock's file, held by an open file
// description of its own: the system keeps it apart from the run lock itself and lets it go
// when the process ends.
struct flock closingByte(short type)
{
    struct flock range { };
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = 1;
    range.l_len = 1;
    return range;
}

int openRunLockFile(const QString& programDir, int flags)
{
    const QByteArray path = QFile::encodeName(QDir(programDir).filePath(QString::fromLatin1(RunLock::FileName)));
    return ::open(path.constData(), flags | O_CLOEXEC);
}

} // namespace

void markClosing(const QString& programDir)
{
    // Held by a descriptor left open on purpose until the process ends.
    static QMutex mutex;
    static QSet<QString> marked;
    const QMutexLocker locker(&mutex);
    const QString key = QDir(programDir).absolutePath();
    if (marked.contains(key)) return;
    // Without the run lock's file no run holds the folder: there is nothing to wait for.
    const int fd = openRunLockFile(programDir, O_RDWR);
    if (fd < 0) return;
    struct flock range = closingByte(F_WRLCK);
    if (::fcntl(fd, F_OFD_SETLK, &range) != 0) {
        ::close(fd);
        return;
    }
    marked.insert(key);
}

bool closingRunOn(const QString& programDir)
{
    const int fd = openRunLockFile(programDir, O_RDWR);
    if (fd < 0) return false;
    struct flock range = closingByte(F_WRLCK);
    const bool held = ::fcntl(fd, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

} // namespace kv

#include "base/install/RunLock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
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

bool waitForRunLock(const QString& programDir, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (RunLock(programDir).outcome() != RunLock::Outcome::HeldElsewhere) return true;
        if (waited.elapsed() >= timeoutMs) return false;
        QThread::msleep(100);
    }
}

} // namespace kv

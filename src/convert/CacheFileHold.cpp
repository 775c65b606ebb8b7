/*
 * Holds a file through an open descriptor with a shared flock on it; closing the descriptor ends
 * the hold. Take first drops an earlier hold, then opens and locks the file, checks that the name
 * still leads to it, and only then marks it as used. After a failed Take the object holds nothing.
 */
#include "convert/CacheFileHold.h"
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

TCacheFileHold::~TCacheFileHold()
{
    if (FHandle >= 0)
        ::close(FHandle);
}

bool TCacheFileHold::Take(const QString &FileName)
{
    // One object holds at most one file: the earlier one is released even if the new one cannot be
    // taken.
    if (FHandle >= 0)
        ::close(FHandle);
    const QByteArray name = QFile::encodeName(FileName);
    // O_CLOEXEC keeps a started program from inheriting the descriptor, and the lock with it.
    // O_NONBLOCK keeps the open from waiting when the name belongs to a FIFO.
    FHandle = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (FHandle < 0)
        return false;
    // flock waits while pruning has the exclusive lock. A signal may interrupt the wait with
    // EINTR, which is no failure, so it is tried again.
    int r;
    do
        r = ::flock(FHandle, LOCK_SH);
    while (r != 0 && errno == EINTR);
    // Removed while this waited for the lock: the name is gone or another file's.
    struct stat held, named;
    // Device and inode together identify a file. If pruning unlinked it during the wait and a new
    // file took the name, the lock is on the old inode while stat reports the new one, so the hold
    // is refused. Anything but a regular file is refused too.
    if (r != 0 || ::fstat(FHandle, &held) != 0 || !S_ISREG(held.st_mode) || ::stat(name.constData(), &named) != 0
        || held.st_dev != named.st_dev || held.st_ino != named.st_ino) {
        ::close(FHandle);
        FHandle = -1;
        return false;
    }
    ::futimens(FHandle, nullptr);
    return true;
}

/*
 * Cleans a cache folder in three passes: leftovers through ClearLeftovers, then "id-*" entries by
 * age alone, then "*.eps" files by age and total size. Only the EPS pass goes through
 * RemoveUnheld, whose exclusive lock is the counterpart of the shared one in TCacheFileHold. The
 * passes add up to one count of removed files.
 */
#include "convert/ConversionCachePrune.h"
#include "util/FileReplace.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Removed only when no hold has it: the exclusive lock is had at once or not at all.
bool RemoveUnheld(const QString &FileName)
{
    const QByteArray name = QFile::encodeName(FileName);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    // The unlink runs only once the lock is had, and the lock lasts until the close below. A Take
    // waiting in that time gets its lock after the name is gone, and notices it by comparing the
    // inodes.
    const bool removed = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}

} // namespace

int PruneConversionCache(const QString &Folder, qint64 LimitBytes, qint64 UnusedSeconds, qint64 NowSeconds)
{
    int removed = ClearLeftovers(Folder, QString());
    // A negative NowSeconds also means the current time.
    const qint64 now = NowSeconds > 0 ? NowSeconds : QDateTime::currentSecsSinceEpoch();
    const QDir dir(Folder);
    // The age must exceed the limit: at 90 days, 7776000 seconds, a file of exactly that age stays
    // and one a second older goes. A modification time in the future gives a negative age and does
    // not count as old.
    const auto old = [&](const QFileInfo &f) { return now - f.lastModified().toSecsSinceEpoch() > UnusedSeconds; };

    for (const QFileInfo &f : dir.entryInfoList({QStringLiteral("id-*")}, QDir::Files | QDir::NoSymLinks))
        if (old(f) && QFile::remove(f.absoluteFilePath()))
            ++removed;

    QFileInfoList files = dir.entryInfoList({QStringLiteral("*.eps")}, QDir::Files | QDir::NoSymLinks);
    // The removal loop relies on this order: once it meets a file that is not old, no later one is
    // old either, so it may stop there.
    std::sort(files.begin(), files.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return a.lastModified() < b.lastModified(); });
    qint64 total = 0;
    for (const QFileInfo &f : std::as_const(files))
        total += f.size();
    for (const QFileInfo &f : std::as_const(files)) {
        // With a limit of 100 and recent files of 50, 40 and 30, oldest first, the total is 120.
        // Removing the first leaves 70 and the loop stops at the second. If the first is held, the
        // total stays 120, the second goes instead, and the loop stops at 80.
        if (!old(f) && total <= LimitBytes)
            break;
        // The size is taken off only after a real removal, so a held file makes the loop go on to
        // newer files.
        if (RemoveUnheld(f.absoluteFilePath())) {
            total -= f.size();
            ++removed;
        }
    }
    return removed;
}

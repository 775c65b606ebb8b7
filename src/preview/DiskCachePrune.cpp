/*
 * Trims the picture cache by deleting the files with the oldest modification time first;
 * TouchCacheFile renews that time on use, which makes the order least recently used.
 */
#include "preview/DiskCachePrune.h"
#include "util/FileReplace.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

int PruneDiskCache(const QString &Folder, qint64 LimitBytes, qint64 KeepBytes)
{
    ClearLeftovers(Folder, QString());
    QFileInfoList files = QDir(Folder).entryInfoList({QStringLiteral("*.png")}, QDir::Files | QDir::NoSymLinks);
    qint64 total = 0;
    for (const QFileInfo &f : std::as_const(files))
        total += f.size();
    // Pruning starts only above LimitBytes but goes on down to KeepBytes, so a lower KeepBytes
    // leaves room before the next round.
    if (total <= LimitBytes)
        return 0;
    std::sort(files.begin(), files.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return a.lastModified() < b.lastModified(); });
    int removed = 0;
    for (const QFileInfo &f : std::as_const(files)) {
        if (total <= KeepBytes)
            break;
        // A file that cannot be deleted still counts, so newer ones go instead.
        if (QFile::remove(f.absoluteFilePath())) {
            total -= f.size();
            ++removed;
        }
    }
    return removed;
}

void TouchCacheFile(const QString &FileName)
{
    QFile f(FileName);
    if (f.open(QIODevice::ReadWrite))
        f.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
}

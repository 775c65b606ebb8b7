#pragma once
// Keeps the picture files of the disk cache below a size: the least recently used go.

#include <QString>

constexpr qint64 DefaultDiskCacheLimit = 1024ll * 1024 * 1024;

// Removes the ".png" files of Folder with the oldest modification times (a file's time
// is renewed when it is used) until the rest takes at most KeepBytes. What killed
// writers left behind goes as well; other files are left alone. Returns the number of files removed.
int PruneDiskCache(const QString &Folder, qint64 LimitBytes, qint64 KeepBytes);

// Marks a picture file as used now.
void TouchCacheFile(const QString &FileName);

#pragma once
// Keeps the conversion cache bounded in size and age.
//
// A file's modification time is its last use: a converted EPS is marked each
// time it is handed out (TCacheFileHold), an identity entry each time it is
// read. Pruning removes, oldest first:
// - every converted EPS and identity entry not used for UnusedSeconds;
// - then more of the least recently used EPS files until the rest takes at
//   most LimitBytes;
// - what killed writers left behind.
// Never a file that a job or a picture holds (TCacheFileHold): such a file is
// skipped, and counts towards the size. Other files are left alone.

#include <QString>

constexpr qint64 DefaultConversionCacheLimit = qint64(1) << 30;     // 1 GiB
constexpr qint64 ConversionUnusedSeconds = qint64(90) * 24 * 3600;  // 90 days

// Returns the number of files removed. NowSeconds: the time to judge ages by
// (seconds since the epoch; 0: now).
int PruneConversionCache(const QString &Folder, qint64 LimitBytes = DefaultConversionCacheLimit,
                         qint64 UnusedSeconds = ConversionUnusedSeconds, qint64 NowSeconds = 0);

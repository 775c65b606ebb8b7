#pragma once
// A picture that is no EPS file (PDF page, SVG drawing, raster image) as an EPS
// file, converted by a confined process and kept in the conversion cache.
//
// The cache is keyed by the file's identity (device, inode, size, modification
// time) and page; only where that identity is new, the content is hashed, so a
// file copied or touched finds its conversion again, and a sheet prints the
// second time without converting or hashing. The EPS is placed by the model's
// natural box (its lower left at 0 0), never by the converter's own
// %%BoundingBox. The cache is pruned as ConversionCachePrune.h says.

#include "sheet/PictureKind.h"
#include <QString>
#include <atomic>
#include <memory>

class TCacheFileHold;

struct TPictureConversion
{
    QString EpsFile;  // the converted EPS, in the cache folder; empty on failure
    QString Problem;  // why there is none, in the program's words (the reason, not the file)
    bool Converted = false; // a converter ran (not taken from the cache)
    bool Hashed = false;    // the content was hashed
    // Keeps EpsFile from being pruned while this (or a copy) lives.
    std::shared_ptr<TCacheFileHold> Hold;
};

// Longest time a converter may take on one file.
constexpr int ConversionTimeMs = 120000;

// The EPS of page Page (PDF only) of FileName, of Kind (no EPS kind), from
// CacheFolder (empty: the default) or converted now, within TimeMs. Cancel
// (may be null) stops a running converter.
TPictureConversion ConvertedPicture(const QString &FileName, TPictureKind Kind, int Page,
                                    const QString &CacheFolder = QString(), const std::atomic_bool *Cancel = nullptr,
                                    int TimeMs = ConversionTimeMs);

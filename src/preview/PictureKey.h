#pragma once
// What a picture depends on: the file as it is on disk and the bounding box.

#include <QSize>
#include <QString>

#include "preview/EpsBBox.h"

struct TFileIdentity
{
    QString Canonical; // empty when the file does not exist
    qint64 Size = -1;
    qint64 MTimeMs = 0;
    bool Exists() const { return !Canonical.isEmpty(); }
};

TFileIdentity ReadFileIdentity(const QString &FileName);

// Canonical path, size, modification time and bounding box in one text: a changed
// file gets a new key.
QString PictureKey(const TFileIdentity &File, const TEpsBBox &BBox);

// The part of every key of the file that does not depend on the bounding box.
QString FileKeyPrefix(const TFileIdentity &File);

// The file name of a picture of Pixels for Key in the disk cache.
QString DiskCacheName(const QString &Key, QSize Pixels);

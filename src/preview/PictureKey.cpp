/*
 * Reads a file's path, size and modification time and builds from them the texts that name its
 * pictures in memory and on disk.
 */
#include "preview/PictureKey.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>

TFileIdentity ReadFileIdentity(const QString &FileName)
{
    TFileIdentity id;
    const QFileInfo info(FileName);
    if (!info.isFile())
        return id;
    id.Canonical = info.canonicalFilePath();
    id.Size = info.size();
    id.MTimeMs = info.lastModified().toMSecsSinceEpoch();
    return id;
}

QString FileKeyPrefix(const TFileIdentity &File)
{
    // The closing bar ends the time, so a prefix with time 12 does not match a key with 123.
    return QStringLiteral("%1|%2|%3|").arg(File.Canonical).arg(File.Size).arg(File.MTimeMs);
}

QString PictureKey(const TFileIdentity &File, const TEpsBBox &BBox)
{
    return FileKeyPrefix(File)
        + QStringLiteral("%1 %2 %3 %4")
        .arg(BBox.Llx)
        .arg(BBox.Lly)
        .arg(BBox.Urx)
        .arg(BBox.Ury);
}

QString DiskCacheName(const QString &Key, QSize Pixels)
{
    // The size is hashed too, which gives each pixel size its own file.
    const QByteArray text = Key.toUtf8() + '|' + QByteArray::number(Pixels.width()) + 'x'
        + QByteArray::number(Pixels.height());
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex())
        + QStringLiteral(".png");
}

/*
 * Extracts the two parts of a DOS EPS file at the offsets given by a TDosEpsHeader: the TIFF
 * preview is decoded in memory, the PostScript copied to a temporary file. Failure gives a null
 * image or a null pointer, the latter with Message set.
 */
#include "preview/DosEpsSections.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>

QImage DosEpsTiffPreview(const QString &FileName, const TDosEpsHeader &Header)
{
    if (!Header.IsDos || Header.TiffOffset <= 0 || Header.TiffLength <= 0)
        return QImage();
    // Previews are small; a header that claims more is not believed.
    if (Header.TiffLength > 64ll * 1024 * 1024)
        return QImage();
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(Header.TiffOffset))
        return QImage();
    QByteArray data = file.read(Header.TiffLength);
    // A file cut short yields fewer bytes than the header claims.
    if (data.size() != Header.TiffLength)
        return QImage();
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "tiff");
    // A picture of a few thousand pixels is plenty for a preview.
    reader.setAllocationLimit(256);
    return reader.read();
}

std::unique_ptr<QTemporaryFile> DosEpsPostScript(const QString &FileName, const TDosEpsHeader &Header,
                                                 QString &Message)
{
    QFile in(FileName);
    auto out = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/kartavo-eps-XXXXXX.ps"));
    if (!in.open(QIODevice::ReadOnly) || !in.seek(Header.PsOffset) || !out->open()) {
        Message = QCoreApplication::translate("DosEpsSections", "PostScript-Teil nicht lesbar");
        return nullptr;
    }
    qint64 left = Header.PsLength;
    QByteArray chunk;
    while (left > 0) {
        // Pieces of at most 1 MiB keep a long section from filling memory. An empty chunk before
        // left reaches 0 means an early end or a read error.
        chunk = in.read(qMin<qint64>(left, 1 << 20));
        if (chunk.isEmpty() || out->write(chunk) != chunk.size()) {
            Message = QCoreApplication::translate("DosEpsSections", "PostScript-Teil nicht lesbar");
            return nullptr;
        }
        left -= chunk.size();
    }
    // Writes out buffered bytes, so that a reader opening the file by name finds them all. The
    // caller owns the object, and destroying it deletes the file.
    out->flush();
    return out;
}

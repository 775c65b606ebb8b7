/*
 * Locates the PostScript and preview sections of an EPS file that may begin with a binary DOS
 * header. ReadDosEpsHeader turns away special files before opening them, reads the first 30 bytes
 * and hands them to ParseDosEpsHeader, which decodes the offsets and lengths and checks them
 * against the file size.
 */
#include "sheet/DosEpsHeader.h"
#include "sheet/EpsProbe.h"
#include "util/PathUtils.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace {

constexpr int HeaderSize = 30;

qint64 LittleEndian32(const unsigned char *p)
{
    // Widened before shifting, so a top byte of 0x80 or more gives a large positive number, not a
    // negative one.
    return static_cast<qint64>(p[0]) | static_cast<qint64>(p[1]) << 8 | static_cast<qint64>(p[2]) << 16
        | static_cast<qint64>(p[3]) << 24;
}

bool SectionFits(qint64 offset, qint64 length, qint64 fileSize)
{
    // Subtracting avoids a sum, and the offset test before it keeps the difference from going
    // negative. In a file of 1000 bytes offset 30 allows length 970, not 971; an absent section of
    // length 0 passes with any offset.
    return length == 0 || (offset >= HeaderSize && offset <= fileSize && length <= fileSize - offset);
}

} // namespace

QString NoEpsFileMessage(const QString &FileName)
{
    return QCoreApplication::translate("DosEpsHeader", "Keine EPS-Datei: %1").arg(ShortenPath(FileName, 40));
}

QString DamagedDosEpsMessage(const QString &FileName)
{
    return QCoreApplication::translate("DosEpsHeader", "Beschädigte DOS-EPS-Datei: %1").arg(ShortenPath(FileName, 40));
}

bool IsRegularEpsFile(const QString &FileName)
{
    struct stat st;
    return ::stat(QFile::encodeName(FileName).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// The header's sections checked against the size of the file.
static bool DosEpsSectionsFit(const TDosEpsHeader &Header, qint64 FileSize)
{
    return Header.PsLength > 0 && SectionFits(Header.PsOffset, Header.PsLength, FileSize)
        && SectionFits(Header.WmfOffset, Header.WmfLength, FileSize)
        && SectionFits(Header.TiffOffset, Header.TiffLength, FileSize);
}

bool ParseDosEpsHeader(const unsigned char *head, qint64 got, qint64 FileSize, TDosEpsHeader &Header)
{
    Header = TDosEpsHeader();
    // Fewer than four bytes cannot hold the signature and count as a file without the header;
    // IsDos stays false.
    if (got < 4 || head[0] != 0xC5 || head[1] != 0xD0 || head[2] != 0xD3 || head[3] != 0xC6)
        return true;
    Header.IsDos = true;
    // The signature is there but the header is cut short: damaged, with IsDos already true.
    if (got < HeaderSize)
        return false;
    Header.PsOffset = LittleEndian32(head + 4);
    Header.PsLength = LittleEndian32(head + 8);
    Header.WmfOffset = LittleEndian32(head + 12);
    Header.WmfLength = LittleEndian32(head + 16);
    Header.TiffOffset = LittleEndian32(head + 20);
    Header.TiffLength = LittleEndian32(head + 24);
    return DosEpsSectionsFit(Header, FileSize);
}

bool ReadDosEpsHeader(const QString &FileName, TDosEpsHeader &Header, QString &Message)
{
    Header = TDosEpsHeader();
    Message.clear();
    // A folder cannot be opened as a file; a FIFO or device would block or never end.
    const QFileInfo info(FileName);
    // A missing file passes this test and gets the not-found message when opening fails.
    if (info.exists() && !info.isDir() && !IsRegularEpsFile(FileName)) {
        Message = NoEpsFileMessage(FileName);
        return false;
    }
    QFile file(FileName);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        Message = EpsNotFoundMessage(FileName);
        return false;
    }
    unsigned char head[HeaderSize];
    const qint64 got = file.read(reinterpret_cast<char *>(head), HeaderSize);
    if (!ParseDosEpsHeader(head, got, file.size(), Header)) {
        Message = DamagedDosEpsMessage(FileName);
        return false;
    }
    return true;
}

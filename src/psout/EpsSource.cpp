#include "psout/EpsSource.h"
#include "sheet/DosEpsHeader.h"
#include "sheet/EpsProbe.h"
#include "util/SystemErrorText.h"
#include "util/PathUtils.h"
#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Enough for the DOS EPS header and, for most files, all of it: a small file
// costs one read.
constexpr qint64 HeadSize = 65536;

} // namespace

QString EpsReadErrorMessage(const QString &FileName, int ErrorCode)
{
    return QCoreApplication::translate("EpsSource", "Fehler beim Lesen von %1: %2")
        .arg(ShortenPath(FileName, 40), SystemErrorText(ErrorCode));
}

QString EpsChangedMessage(const QString &FileName)
{
    return QCoreApplication::translate("EpsSource", "Bild beim Drucken geändert: %1").arg(ShortenPath(FileName, 40));
}

namespace {

qint64 MTimeNs(const struct stat &st)
{
    return static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

} // namespace

TEpsSource::~TEpsSource()
{
    if (FHandle >= 0)
        ::close(FHandle);
}

bool TEpsSource::OpenFile(const QString &FileName, QString &Message)
{
    Message.clear();
    // Non-blocking: a FIFO opens at once and is refused below instead of waiting for a writer.
    FHandle = ::open(QFile::encodeName(FileName).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (FHandle < 0) {
        const int err = errno;
        Message = err == ENOENT || err == ENOTDIR ? EpsNotFoundMessage(FileName) : EpsReadErrorMessage(FileName, err);
        return false;
    }
    struct stat st;
    if (::fstat(FHandle, &st) != 0) {
        Message = EpsReadErrorMessage(FileName, errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        Message = EpsReadErrorMessage(FileName, EISDIR);
        return false;
    }
    // A FIFO, a device or a socket could block the job or never end.
    if (!S_ISREG(st.st_mode)) {
        Message = NoEpsFileMessage(FileName);
        return false;
    }
    const qint64 size = static_cast<qint64>(st.st_size);
    FHead.resize(static_cast<qsizetype>(std::min(std::max<qint64>(size, 64), HeadSize)));
    ssize_t got;
    do
        got = ::pread(FHandle, FHead.data(), static_cast<size_t>(FHead.size()), 0);
    while (got < 0 && errno == EINTR);
    if (got < 0) {
        Message = EpsReadErrorMessage(FileName, errno);
        return false;
    }
    FHead.resize(static_cast<qsizetype>(got));
    FSize = size;
    FMTimeNs = MTimeNs(st);
    return true;
}

bool TEpsSource::ChangedSinceOpen() const
{
    struct stat st;
    if (FHandle < 0 || ::fstat(FHandle, &st) != 0)
        return false;
    return static_cast<qint64>(st.st_size) != FSize || MTimeNs(st) != FMTimeNs;
}

TPictureKind TEpsSource::Kind() const
{
    // The bytes ReadPictureKind looks at, no more: the same file is the same kind.
    const qsizetype n = std::min<qsizetype>(FHead.size(), PictureHeadBytes);
    return SniffPictureKind(QByteArray::fromRawData(FHead.constData(), n));
}

bool TEpsSource::KeepWholeFile()
{
    if (FHead.size() < FSize)
        return false;
    if (FHandle >= 0)
        ::close(FHandle);
    FHandle = -1;
    return true;
}

bool TEpsSource::FindPostScript(const QString &FileName, QString &Message)
{
    const auto *head = reinterpret_cast<const unsigned char *>(FHead.constData());
    const qint64 size = FSize;
    TDosEpsHeader dos;
    if (!ParseDosEpsHeader(head, FHead.size(), size, dos)) {
        Message = DamagedDosEpsMessage(FileName);
        return false;
    }
    if (dos.IsDos) {
        FOffset = dos.PsOffset;
        FLength = dos.PsLength;
        return true;
    }
    // A UTF-8 byte-order mark, as some editors put before the text, is no PostScript.
    FOffset = FHead.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    FLength = size - FOffset;
    if (FLength < 2 || FHead.mid(FOffset, 2) != "%!") {
        Message = NoEpsFileMessage(FileName);
        return false;
    }
    return true;
}

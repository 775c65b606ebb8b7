#include "util/FileReplace.h"
#include "util/SystemErrorText.h"
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int UniqueLength = 6;

bool IsUniqueChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// ".NAME.XXXXXX" for Name, or for any name when Name is empty.
bool IsLeftoverName(const char *entry, const QByteArray &Name)
{
    const size_t length = std::strlen(entry);
    if (length < size_t(UniqueLength) + 3 || entry[0] != '.' || entry[length - UniqueLength - 1] != '.')
        return false;
    for (size_t i = length - UniqueLength; i < length; ++i)
        if (!IsUniqueChar(entry[i]))
            return false;
    if (Name.isEmpty())
        return true;
    return length == size_t(Name.size()) + UniqueLength + 2 && std::memcmp(entry + 1, Name.constData(), Name.size()) == 0;
}

// From the system's source each time: a forked process does not repeat its parent's names.
QByteArray UniqueSuffix()
{
    static const char chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray s(UniqueLength, 'x');
    for (char &c : s)
        c = chars[QRandomGenerator::system()->bounded(int(sizeof chars - 1))];
    return s;
}

} // namespace

// The file Target stands for: the one a symlink points to, else Target.
static QString ReplacedFile(const QString &Target)
{
    const QFileInfo info(Target);
    return info.isSymLink() && info.exists() ? info.canonicalFilePath() : Target;
}

int ClearLeftovers(const QString &Folder, const QString &Name)
{
    const QByteArray folder = QFile::encodeName(Folder.isEmpty() ? QStringLiteral(".") : Folder);
    const QByteArray name = QFile::encodeName(Name);
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return 0;
    const int dirFd = ::dirfd(dir);
    int removed = 0;
    while (const dirent *entry = ::readdir(dir)) {
        if (!IsLeftoverName(entry->d_name, name))
            continue;
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue; // not ours to read, or no regular file
        struct stat held, named;
        // A free lock: the writer is gone. A busy one is left to its writer.
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && ::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev
            && named.st_ino == held.st_ino && ::unlinkat(dirFd, entry->d_name, 0) == 0)
            ++removed;
        ::close(fd); // the lock goes with it
    }
    ::closedir(dir);
    return removed;
}

TFileReplace::TFileReplace(const QString &Target) : FTarget(Target), FFinal(ReplacedFile(Target))
{
    if (Target.isEmpty()) {
        FError = ENOENT;
        return;
    }
    const QByteArray name = QFile::encodeName(FFinal);
    struct stat old;
    FReplaces = ::stat(name.constData(), &old) == 0;
    if (FReplaces && S_ISDIR(old.st_mode)) {
        FError = EISDIR;
        return;
    }
    // A file the user may not write is not replaced behind his back.
    if (FReplaces && ::access(name.constData(), W_OK) != 0) {
        FError = errno;
        return;
    }
    FMode = FReplaces ? (old.st_mode & 07777) : 0;

    const QFileInfo info(FFinal);
    const QString folder = info.absolutePath();
    ClearLeftovers(folder, info.fileName());
    const QByteArray stem = QFile::encodeName(folder + QStringLiteral("/.") + info.fileName()) + '.';
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray temp = stem + UniqueSuffix();
        // A new file: 0666 and the kernel applies the umask. A replacement stays
        // private until it takes the old file's mode, so that a file only its
        // owner may read is never readable by others half way.
        const int fd = ::open(temp.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                              FReplaces ? 0600 : 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            FError = errno;
            return;
        }
        // Between the open and the lock another writer's clearing may have
        // taken the file for a leftover: then it is gone, and a new name follows.
        struct stat st;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        FHandle = fd;
        FFileName = QFile::decodeName(temp);
        return;
    }
    FError = EEXIST;
}

TFileReplace::~TFileReplace()
{
    if (FHandle < 0)
        return;
    if (!FCommitted)
        ::unlink(QFile::encodeName(FFileName).constData()); // still under the lock
    ::close(FHandle);
}

void TFileReplace::Fail(int ErrorCode)
{
    if (FError == 0)
        FError = ErrorCode != 0 ? ErrorCode : EIO;
}

void TFileReplace::SetFailed(int ErrorCode) { Fail(ErrorCode); }

bool TFileReplace::Write(const char *Data, qsizetype Count)
{
    if (FHandle < 0 || FError != 0)
        return false;
    while (Count > 0) {
        const ssize_t n = ::write(FHandle, Data, static_cast<size_t>(Count));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            Fail(n < 0 ? errno : ENOSPC);
            return false;
        }
        Data += n;
        Count -= n;
    }
    return true;
}

bool TFileReplace::Commit()
{
    if (FHandle < 0 || FError != 0 || FCommitted)
        return FCommitted;
    if (FReplaces)
        ::fchmod(FHandle, FMode);
    // Network file systems report a failed write-back at a close; a copy of
    // the descriptor closes so while the lock stays held.
    const int probe = ::dup(FHandle);
    if (probe < 0 || ::close(probe) != 0) {
        Fail(errno);
        return false;
    }
    const QByteArray from = QFile::encodeName(FFileName), to = QFile::encodeName(FFinal);
    bool placed = false;
    if (FReplaces) {
        // Swapped in one step rather than renamed over: ext4 writes a file
        // renamed over another out at once, which costs a large job about as
        // much again as writing it. The old version then goes by the new one's
        // former name.
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) {
            ::unlink(from.constData());
            placed = true;
        } else if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != ENOENT) {
            Fail(errno);
            return false;
        }
    }
    if (!placed && ::rename(from.constData(), to.constData()) != 0) {
        Fail(errno);
        return false;
    }
    FCommitted = true;
    ::close(FHandle);
    FHandle = -1;
    return true;
}

QString TFileReplace::ErrorMessage() const { return WriteErrorText(FTarget, FError); }

#include "streams/FileReplace.h"
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString ReplacedFile(const QString &Target)
{
    const QFileInfo info(Target);
    return info.isSymLink() && info.exists() ? info.canonicalFilePath() : Target;
}

int CreateFileBeside(const QString &Target, QString &Written)
{
    const QString final = ReplacedFile(Target);
    const QByteArray name = QFile::encodeName(final);
    struct stat old;
    const bool replaces = ::stat(name.constData(), &old) == 0;
    if (QFileInfo(final).isDir() || (replaces && ::access(name.constData(), W_OK) != 0))
        return -1;
    const QFileInfo info(final);
    QByteArray temp = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()
                                        + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return -1;
    mode_t mode = replaces ? (old.st_mode & 07777) : 0;
    if (!replaces) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    Written = QFile::decodeName(temp);
    return fd;
}

bool ReplaceFile(const QString &Written, const QString &Target)
{
    const QByteArray from = QFile::encodeName(Written), to = QFile::encodeName(Target);
    // Beside the written file, whose name is unique already.
    const QByteArray aside = from + ".alt";
    const bool movedAside = ::access(to.constData(), F_OK) == 0 && ::rename(to.constData(), aside.constData()) == 0;
    if (::rename(from.constData(), to.constData()) != 0) {
        if (movedAside)
            ::rename(aside.constData(), to.constData());
        return false;
    }
    if (movedAside)
        ::unlink(aside.constData());
    return true;
}

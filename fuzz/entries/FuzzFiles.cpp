/*
 * Gives the checks a scratch folder per process, whole-file reads and writes in it, and a simple
 * model of line splitting to compare a real reader with. The folder is made on the first FuzzPath
 * call and shared by the later ones. The same name gives the same path, so writing a name again
 * replaces its earlier content.
 */
#include "FuzzFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <unistd.h>

namespace {

QString &ScratchFolder()
{
    static QString dir;
    return dir;
}

// The folder goes when the process ends normally; a crash leaves it for the finding.
void RemoveScratchFolder() { QDir(ScratchFolder()).removeRecursively(); }

} // namespace

QString FuzzPath(const char *name)
{
    QString &dir = ScratchFolder();
    if (dir.isEmpty()) {
        const QString base = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm")
                                                                                : QDir::tempPath();
        dir = base + QStringLiteral("/kartavo-fuzz-") + QString::number(::getpid());
        QDir().mkpath(dir);
        // Registered after the static string was constructed, so the handler runs before that
        // string is destroyed and can still read the path.
        std::atexit(RemoveScratchFolder);
    }
    return dir + QLatin1Char('/') + QString::fromLatin1(name);
}

QString FuzzFile(const char *name, const QByteArray &bytes)
{
    const QString path = FuzzPath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return path;
}

QString FuzzFile(const char *name, const uint8_t *data, size_t size)
{
    return FuzzFile(name, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
}

// A file that cannot be opened reads the same as an empty one.
QByteArray FuzzRead(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<QByteArray> ModelLines(const QByteArray &data)
{
    QList<QByteArray> lines;
    QByteArray line;
    bool afterCr = false;
    for (const char c : data) {
        // Plain char may be signed; without the cast, bytes from 128 up would be negative and fail
        // the test for 32 and above.
        const auto b = static_cast<unsigned char>(c);
        // The flag stays set while LFs are skipped, so a CR LF LF b gives "a" and "b". Any other
        // byte clears it, even a dropped one: CR, 0x01, LF ends two lines.
        if (afterCr && b == 10)
            continue;
        afterCr = false;
        if (b == 0 || b == 10 || b == 12 || b == 13) {
            lines.append(line);
            line.clear();
            afterCr = b == 13;
        } else if (b >= 32 || b == 9) {
            line.append(c);
        }
    }
    lines.append(line);
    return lines;
}

QByteArray ModelCopy(const QByteArray &data)
{
    QByteArray out;
    for (const QByteArray &line : ModelLines(data))
        if (!line.isEmpty())
            out += line + "\r\n";
    return out;
}

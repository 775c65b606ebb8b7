#include "convert/PictureConversion.h"
#include "convert/CacheFileHold.h"
#include "convert/ConversionCachePrune.h"
#include "convert/PictureHelper.h"
#include "sheet/PdfPageInfo.h"
#include "util/ConfinedProcess.h"
#include "util/FileReplace.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <future>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Part of every key: a change of the converters' output makes old entries unused.
const QByteArray CacheVersion = "1";

// The helper's own message line, else the converter's first line.
QString MessageOf(const QByteArray &err)
{
    const QByteArray mark = "montavo-picture: ";
    QString first;
    for (const QByteArray &line : err.split('\n')) {
        const QString t = QString::fromUtf8(line).trimmed();
        if (line.startsWith(mark))
            return QString::fromUtf8(line.mid(mark.size())).trimmed().left(300);
        if (first.isEmpty())
            first = t.left(300);
    }
    return first;
}

// The file as it is on disk: a different file, or the same one changed, has another text.
QByteArray Identity(const QString &FileName, int Page)
{
    struct stat st;
    if (::stat(QFile::encodeName(FileName).constData(), &st) != 0)
        return QByteArray();
    return CacheVersion + ' ' + QByteArray::number(qulonglong(st.st_dev)) + ' ' + QByteArray::number(qulonglong(st.st_ino))
        + ' ' + QByteArray::number(qlonglong(st.st_size)) + ' ' + QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + '.'
        + QByteArray::number(qlonglong(st.st_mtim.tv_nsec)) + " p" + QByteArray::number(Page);
}

QByteArray ContentHash(const QString &FileName)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f))
        return QByteArray();
    return hash.result().toHex();
}

QByteArray ReadSmall(const QString &FileName)
{
    QFile f(FileName);
    return f.open(QIODevice::ReadOnly) ? f.read(256).trimmed() : QByteArray();
}

// Written beside and renamed over: a reader never sees half a file.
bool WriteSmall(const QString &FileName, const QByteArray &Data)
{
    TFileReplace out(FileName);
    return out.IsOpen() && out.Write(Data) && out.Commit();
}

QString RunConverter(const QString &FileName, TPictureKind Kind, int Page, const QString &Out,
                     const std::atomic_bool *Cancel, int TimeMs)
{
    TConfinedRequest r;
    r.InputFile = FileName;
    r.OutputFile = Out;
    r.Limits.TimeMs = TimeMs;
    std::future<QString> pdfProblem;
    if (Kind == pkPdf) {
        // pdftops's own words for a damaged, encrypted or too short file are
        // English and technical: pdfinfo, run beside it, tells the reason in ours.
        pdfProblem = std::async(std::launch::async, [FileName, Page] {
            TPdfPageInfo info;
            return ReadPdfPageInfo(FileName, Page, info);
        });
        r.Program = QStandardPaths::findExecutable(QStringLiteral("pdftops"));
        if (r.Program.isEmpty())
            return QCoreApplication::translate("ConvertedPicture",
                                               "pdftops (poppler-utils) nicht gefunden");
        const QString page = QString::number(Page);
        r.Arguments = {QStringLiteral("-eps"), QStringLiteral("-f"), page, QStringLiteral("-l"), page, FileName, Out};
    } else {
        r.Program = PictureHelperProgram();
        if (r.Program.isEmpty())
            return QCoreApplication::translate("ConvertedPicture", "montavo-picture nicht gefunden");
        // The helper speaks the language of our own messages; it reads its
        // translation only when it has something to say.
        r.Arguments = {QStringLiteral("--lang"), HelperLanguageCode(), QStringLiteral("eps"), FileName, Out};
        // An image of the largest size held decoded, composited and written.
        r.Limits.MemoryBytes = qint64(4) << 30;
    }
    const TConfinedResult result = RunConfined(r, Cancel);
    if (pdfProblem.valid()) {
        const QString problem = pdfProblem.get();
        if (!problem.isEmpty())
            return problem;
    }
    if (result.Ok() && QFileInfo(Out).size() > 0)
        return QString();
    if (result.End == TConfinedEnd::ceFinished) {
        const QString why = MessageOf(result.Err);
        return why.isEmpty() ? QCoreApplication::translate("ConvertedPicture", "Umwandlung fehlgeschlagen") : why;
    }
    return result.Problem.isEmpty() ? QCoreApplication::translate("ConvertedPicture", "Umwandlung fehlgeschlagen")
                                    : result.Problem;
}

} // namespace

// "montavo/conversions" in the user's cache folder, shared by window and batch printer.
static QString DefaultConversionFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/montavo/conversions");
}

TPictureConversion ConvertedPicture(const QString &FileName, TPictureKind Kind, int Page, const QString &CacheFolder,
                                    const std::atomic_bool *Cancel, int TimeMs)
{
    TPictureConversion c;
    const QString path = QFileInfo(FileName).absoluteFilePath();
    const QString folder = CacheFolder.isEmpty() ? DefaultConversionFolder() : CacheFolder;
    if (Kind != pkPdf)
        Page = 1;
    if (folder.isEmpty()) {
        c.Problem
            = QCoreApplication::translate("ConvertedPicture", "Kein Zwischenspeicher für umgewandelte Bilder");
        return c;
    }
    const QByteArray identity = Identity(path, Page);
    if (identity.isEmpty()) {
        c.Problem = QCoreApplication::translate("ConvertedPicture", "Datei nicht gefunden");
        return c;
    }
    const QString idFile = folder + QStringLiteral("/id-")
        + QString::fromLatin1(QCryptographicHash::hash(identity, QCryptographicHash::Sha1).toHex());
    auto epsOf = [&](const QByteArray &content) {
        return folder + QLatin1Char('/') + QString::fromLatin1(content) + QStringLiteral("-p") + QString::number(Page)
            + QStringLiteral(".eps");
    };
    auto hold = std::make_shared<TCacheFileHold>();
    // The same file as last time: neither converted nor hashed.
    const QByteArray known = ReadSmall(idFile);
    if (!known.isEmpty() && hold->Take(epsOf(known))) {
        ::utimensat(AT_FDCWD, QFile::encodeName(idFile).constData(), nullptr, 0); // used now
        c.EpsFile = epsOf(known);
        c.Hold = hold;
        return c;
    }
    const QByteArray content = ContentHash(path);
    c.Hashed = true;
    if (content.isEmpty()) {
        c.Problem = QCoreApplication::translate("ConvertedPicture", "Datei nicht lesbar");
        return c;
    }
    const QString eps = epsOf(content + "-" + CacheVersion);
    if (!hold->Take(eps)) {
        // The converter writes the new file by name; it takes its place when whole.
        QDir().mkpath(folder);
        TFileReplace out(eps);
        if (!out.IsOpen()) {
            c.Problem = out.ErrorMessage();
            return c;
        }
        c.Problem = RunConverter(path, Kind, Page, out.FileName(), Cancel, TimeMs);
        c.Converted = true;
        if (!c.Problem.isEmpty())
            return c;
        if (!out.Commit()) {
            c.Problem = out.ErrorMessage();
            return c;
        }
        if (!hold->Take(eps)) {
            c.Problem = QCoreApplication::translate("ConvertedPicture",
                                                    "Umgewandeltes Bild im Zwischenspeicher verschwunden");
            return c;
        }
        // The cache grows only here; held files, ours among them, stay.
        PruneConversionCache(folder);
    }
    // A file changed while it was converted keeps no identity entry.
    if (Identity(path, Page) == identity)
        WriteSmall(idFile, content + "-" + CacheVersion);
    c.EpsFile = eps;
    c.Hold = hold;
    return c;
}

#pragma once
// Ghostscript run on a job the program wrote: what it drew, as pixels, text,
// bounding box and pages. Always an argument list, always -dSAFER.
#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

struct TGsRun
{
    int ExitCode = -1;
    QByteArray Out, Err;
    bool Ok() const { return ExitCode == 0 && !Err.contains("Error"); }
};

inline TGsRun RunGhostscript(const QStringList &args, int timeoutMs = 120000, const QByteArray &input = QByteArray())
{
    TGsRun run;
    QProcess gs;
    QStringList all = {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                       QStringLiteral("-dNOPAUSE")};
    all << args;
    gs.start(QStringLiteral("gs"), all);
    if (!gs.waitForStarted(10000)) {
        run.Err = "gs could not be started (apt-get install ghostscript)";
        return run;
    }
    gs.write(input);
    gs.closeWriteChannel();
    if (!gs.waitForFinished(timeoutMs))
        gs.kill();
    run.ExitCode = gs.exitStatus() == QProcess::NormalExit ? gs.exitCode() : -1;
    run.Out = gs.readAllStandardOutput();
    run.Err = gs.readAllStandardError();
    return run;
}

// The pages of a job rendered at dpi (the job's own page size); empty when
// Ghostscript failed, with its messages in errors.
inline QList<QImage> RenderPages(const QString &job, int dpi, QString *errors = nullptr)
{
    QTemporaryDir dir;
    const TGsRun run = RunGhostscript({QStringLiteral("-sDEVICE=png16m"), QStringLiteral("-r%1").arg(dpi),
                                       QStringLiteral("-dTextAlphaBits=1"), QStringLiteral("-dGraphicsAlphaBits=1"),
                                       QStringLiteral("-sOutputFile=") + dir.filePath(QStringLiteral("p%03d.png")),
                                       job});
    if (errors)
        *errors = QString::fromLocal8Bit(run.Err + run.Out);
    QList<QImage> pages;
    if (run.ExitCode != 0)
        return pages;
    const QStringList files = QDir(dir.path()).entryList({QStringLiteral("p*.png")}, QDir::Files, QDir::Name);
    for (const QString &f : files)
        pages << QImage(dir.filePath(f)).convertToFormat(QImage::Format_RGB32);
    return pages;
}

// The text Ghostscript finds on the pages.
inline QString GhostscriptText(const QString &job)
{
    const TGsRun run = RunGhostscript({QStringLiteral("-sDEVICE=txtwrite"), QStringLiteral("-sOutputFile=-"), job});
    return QString::fromUtf8(run.Out);
}

// The bounding box of all marks in points, from the bbox device.
inline QRectF GhostscriptBoundingBox(const QString &job)
{
    const TGsRun run = RunGhostscript({QStringLiteral("-sDEVICE=bbox"), job});
    for (const QByteArray &line : run.Err.split('\n')) {
        if (!line.startsWith("%%HiResBoundingBox:"))
            continue;
        const QList<QByteArray> v = line.mid(19).simplified().split(' ');
        if (v.size() == 4)
            return QRectF(QPointF(v[0].toDouble(), v[1].toDouble()), QPointF(v[2].toDouble(), v[3].toDouble()));
    }
    return QRectF();
}

// The colour at a point of the page given in points from its lower left corner.
inline QRgb PixelAtPoints(const QImage &page, int dpi, double xPt, double yPt)
{
    const int x = static_cast<int>(xPt * dpi / 72.0);
    const int y = page.height() - 1 - static_cast<int>(yPt * dpi / 72.0);
    if (x < 0 || y < 0 || x >= page.width() || y >= page.height())
        return qRgb(1, 2, 3);
    return page.pixel(x, y) & 0xFFFFFF;
}

// Ghostscript's whole-point bounding box ("llx lly urx ury") of what a job,
// given as its bytes, draws; empty when it draws nothing or fails.
inline QString GhostscriptDrawnBox(const QByteArray &job)
{
    const TGsRun run = RunGhostscript({QStringLiteral("-sDEVICE=bbox"), QStringLiteral("-")}, 120000, job);
    for (const QByteArray &line : (run.Out + run.Err).split('\n'))
        if (line.startsWith("%%BoundingBox: "))
            return QString::fromLatin1(line.mid(15)).trimmed();
    return QString();
}

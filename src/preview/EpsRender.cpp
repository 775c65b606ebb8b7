#include "preview/EpsRender.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <memory>

#include "preview/DosEpsSections.h"
#include "sheet/DosEpsHeader.h"
#include "util/ConfinedGhostscript.h"

namespace {

QString Num(double v) { return QString::number(v, 'f', 6); }

} // namespace

QStringList GhostscriptRenderArgs(const QString &FileName, const TEpsBBox &BBox, QSize Pixels)
{
    const double xres = 72.0 * Pixels.width() / BBox.Width();
    const double yres = 72.0 * Pixels.height() / BBox.Height();
    const QString llx = QString::number(BBox.Llx), lly = QString::number(BBox.Lly);
    const QString urx = QString::number(BBox.Urx), ury = QString::number(BBox.Ury);
    // As the job's BeginEPSF: the box's matrix is what initmatrix and initgraphics
    // return to, the page operators do nothing.
    const QString setup
        = QStringLiteral("%5 %6 translate /KartavoEpsMatrix matrix currentmatrix def userdict begin "
                         "/showpage {} def /copypage {} def /erasepage {} def /setpagedevice {pop} def "
                         "/initmatrix {KartavoEpsMatrix setmatrix} def "
                         "/initgraphics {initmatrix initclip newpath 0 setgray 1 setlinewidth 0 setlinecap "
                         "0 setlinejoin 10 setmiterlimit [] 0 setdash} def "
                         "/clippath {newpath %1 %2 moveto %3 %2 lineto %3 %4 lineto %1 %4 lineto closepath} def "
                         "false setstrokeadjust false setoverprint")
              .arg(llx, lly, urx, ury, QString::number(-qint64(BBox.Llx)), QString::number(-qint64(BBox.Lly)));
    return {QStringLiteral("-dQUIET"),
            QStringLiteral("-sDEVICE=pngalpha"),
            QStringLiteral("-r%1x%2").arg(Num(xres), Num(yres)),
            QStringLiteral("-g%1x%2").arg(Pixels.width()).arg(Pixels.height()),
            QStringLiteral("-dFIXEDMEDIA"),
            QStringLiteral("-dTextAlphaBits=4"),
            QStringLiteral("-dGraphicsAlphaBits=4"),
            QStringLiteral("-sOutputFile=-"),
            // The EPS's own prints go with the messages, not into the picture.
            QStringLiteral("-sstdout=%stderr"),
            QStringLiteral("-c"),
            setup,
            // Joined, and the name absolute: never an option, a device or a pipe.
            FileName.isEmpty() ? QStringLiteral("-") : QStringLiteral("-f") + FileName,
            QStringLiteral("-c"),
            QStringLiteral("systemdict /showpage get exec")};
}

// The first non-empty line of Ghostscript's output, trimmed; empty when there is none.
static QString FirstMessageLine(const QByteArray &Output)
{
    for (const QByteArray &line : Output.split('\n')) {
        const QByteArray t = line.trimmed();
        if (!t.isEmpty())
            return QString::fromLocal8Bit(t.left(300));
    }
    return QString();
}

TRenderResult RenderEps(const TRenderRequest &Request, const std::atomic_bool *Cancel)
{
    TRenderResult r;
    if (Request.BBox.IsEmpty() || Request.Pixels.isEmpty()) {
        r.Message = QCoreApplication::translate("EpsRender", "Leere Bounding Box");
        return r;
    }
    // Only an absolute name is a file for certain: Ghostscript reads "%pipe%..." as a
    // command and "-..." as an option, and a relative name depends on the working folder.
    const QString unsafe = UnsafePathProblem(Request.FileName);
    if (!unsafe.isEmpty()) {
        r.Message = unsafe;
        return r;
    }
    if (!QFileInfo(Request.FileName).isFile()) {
        r.Message = QCoreApplication::translate("EpsRender", "Datei nicht gefunden");
        return r;
    }

    // A DOS EPS: its PostScript section alone, as the job copies it.
    TDosEpsHeader dos;
    QString problem;
    if (!ReadDosEpsHeader(Request.FileName, dos, problem)) {
        r.Message = problem.simplified();
        return r;
    }
    std::unique_ptr<QTemporaryFile> section;
    if (dos.IsDos) {
        section = DosEpsPostScript(Request.FileName, dos, problem);
        if (!section) {
            r.Message = problem;
            return r;
        }
    }

    const QString input = section ? QFileInfo(section->fileName()).absoluteFilePath() : Request.FileName;
    TConfinedLimits limits;
    limits.TimeMs = Request.TimeLimitMs;
    // The file comes as standard input: Ghostscript refuses names it takes for
    // pipes or devices ("|", "%pipe%"), even absolute ones, and needs no name at all.
    TConfinedRequest gs = GhostscriptRequest(Request.Program, GhostscriptRenderArgs(QString(), Request.BBox, Request.Pixels),
                                             QString(), QString(), limits);
    gs.InputFile = input;
    gs.InputOnStdin = true;
    gs.OnStarted = [&r, &Request](qint64) {
        if (Request.StartCount)
            ++*Request.StartCount;
    };
    const TConfinedResult run = RunConfined(gs, Cancel);
    if (!run.Problem.isEmpty()) {
        r.Message = run.Problem;
        return r;
    }
    const QByteArray &png = run.Out;
    const QByteArray &messages = run.Err;
    if (run.ExitCode != 0) {
        r.Message = FirstMessageLine(messages);
        if (r.Message.isEmpty())
            r.Message = QCoreApplication::translate("EpsRender", "Ghostscript-Fehler %1").arg(run.ExitCode);
        return r;
    }
    QImage img;
    if (!img.loadFromData(png, "PNG") || img.size() != Request.Pixels) {
        r.Message = FirstMessageLine(messages);
        if (r.Message.isEmpty())
            r.Message = QCoreApplication::translate("EpsRender", "Ghostscript hat kein Bild geliefert");
        return r;
    }
    r.Ok = true;
    r.Image = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    r.Png = png;
    return r;
}

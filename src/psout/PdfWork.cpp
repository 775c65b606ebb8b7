#include "psout/PdfWork.h"
#include "psout/EpsErrorNotes.h"
#include "psout/PsFormat.h"
#include "psout/TiledJob.h"
#include "sheet/Sheet.h"
#include "sheet/SheetLength.h"
#include "streams/ExtStreams.h"
#include "util/ConfinedGhostscript.h"
#include "util/FileReplace.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

QString FirstLine(const QByteArray &output)
{
    for (const QByteArray &line : output.split('\n')) {
        const QString text = QString::fromLocal8Bit(line).trimmed();
        if (!text.isEmpty())
            return text;
    }
    return {};
}

} // namespace

TPdfWork::TPdfWork() = default;

TPdfWork::~TPdfWork() = default;

bool TPdfWork::Prepare(const QString &Target, long long PageWidth, long long PageHeight, const TJobWriter &write,
                       const TJobReporter &report)
{
    auto say = [&report](const QString &message) {
        if (report)
            report(message);
    };
    FTarget = Target;
    FWidth = PageWidth;
    FHeight = PageHeight;
    // The PDF beside its target, renamed into place only when Ghostscript made it.
    // Held open (and locked) while Ghostscript writes it by name.
    FPdf = std::make_unique<TFileReplace>(Target);
    if (!FPdf->IsOpen()) {
        say(QCoreApplication::translate("TPdfWork", "Fehler beim Öffnen von %1").arg(Target));
        return false;
    }

    FJob = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/kartavo-XXXXXX.ps"));
    std::unique_ptr<TWriteFileStream> out;
    if (FJob->open()) {
        try {
            out = TWriteFileStream::FromHandle(FJob->handle(), FJob->fileName(), 65536);
        } catch (const EStreamError &) {
        }
    }
    if (!out) {
        say(QCoreApplication::translate("TPdfWork", "Fehler beim Öffnen von %1").arg(FJob->fileTemplate()));
        return false;
    }
    FResult.Job = write(*out);
    out.reset();
    FJob->close();
    // A job that is not whole has been reported by the writer; half a sheet makes no PDF.
    FPrepared = FResult.Job.Whole();
    return FPrepared;
}

bool TPdfWork::PrepareSheet(const QString &Target, const TSheet &sheet, TJobSettings settings,
                            const TJobReporter &report)
{
    const QString clash = TargetIsInputProblem(Target, sheet);
    if (!clash.isEmpty()) {
        if (report)
            report(clash);
        return false;
    }
    if (settings.Title.isEmpty())
        settings.Title = QFileInfo(Target).fileName();
    if (!settings.Created.isValid())
        settings.Created = QDateTime::currentDateTime();
    long long width = 0, height = 0;
    JobPaperPoints(sheet, settings, width, height);
    return Prepare(
        Target, width, height,
        [&](TWriteFileStream &out) { return PrintSheetJob(out, sheet, settings, report); }, report);
}

void TPdfWork::Convert(const std::atomic_bool *Cancel, const std::function<void()> &OnStarted)
{
    if (!FPrepared)
        return;
    // Both names absolute, so that Ghostscript reads neither as an option, a device or a pipe.
    const QString job = QFileInfo(FJob->fileName()).absoluteFilePath();
    const QString pdf = QFileInfo(FPdf->FileName()).absoluteFilePath();
    QString outName = pdf;
    outName.replace(QLatin1Char('%'), QStringLiteral("%%")); // Ghostscript reads % as a page number
    const QStringList args = {
        QStringLiteral("-q"),
        QStringLiteral("-sDEVICE=pdfwrite"), QStringLiteral("-dDEVICEWIDTHPOINTS=%1").arg(FWidth),
        QStringLiteral("-dDEVICEHEIGHTPOINTS=%1").arg(FHeight), QStringLiteral("-dFIXEDMEDIA"),
        // The paper as the printer gets it; the page turned for viewing as the
        // job's %%Orientation says, so a landscape sheet shows upright.
        QStringLiteral("-dEmbedAllFonts=true"),
        QStringLiteral("-sOutputFile=") + outName,
        // Ghostscript's own list of fonts never to embed (the standard ones,
        // Helvetica and Symbol among them) would win over EmbedAllFonts; a
        // PDF that leaves them to the reader prints with whatever it finds.
        QStringLiteral("-c"), QStringLiteral("<< /NeverEmbed [ ] >> setdistillerparams"), QStringLiteral("-f") + job};
    TConfinedLimits limits;
    limits.TimeMs = PdfTimeLimitMs;
    limits.MemoryBytes = PdfMemoryLimit;
    TConfinedRequest request = GhostscriptRequest(QStringLiteral("gs"), args, job, pdf, limits);
    if (OnStarted)
        request.OnStarted = [&OnStarted](qint64) { OnStarted(); };
    const TConfinedResult gs = RunConfined(request, Cancel);
    FConverted = true;
    if (gs.End == TConfinedEnd::ceCancelled) {
        FResult.Cancelled = true;
        return;
    }
    if (!gs.Problem.isEmpty()) {
        FProblem = gs.Problem;
        return;
    }
    FNotes = EpsErrorNotes(gs.Out);
    const QString first = FirstLine(gs.Out + gs.Err);
    if (gs.ExitCode != 0)
        FProblem = first.isEmpty()
            ? QCoreApplication::translate("TPdfWork", "Ghostscript endete mit Fehler %1").arg(gs.ExitCode)
            : first;
    else if (QFileInfo(pdf).size() == 0)
        FProblem = first.isEmpty() ? QCoreApplication::translate("TPdfWork", "Ghostscript schrieb nichts") : first;
}

TPdfResult TPdfWork::Finish(const TJobReporter &report)
{
    auto say = [&report](const QString &message) {
        if (report)
            report(message);
    };
    if (!FPrepared || !FConverted || FResult.Cancelled)
        return FResult;
    // A file that stopped lost the rest of its drawing: the PDF is incomplete.
    for (const QString &note : FNotes)
        say(note);
    FResult.Job.EpsErrors = static_cast<int>(FNotes.size());
    if (!FProblem.isEmpty()) {
        say(QCoreApplication::translate("TPdfWork", "Fehler beim Erzeugen von %1:\n%2").arg(FTarget, FProblem));
        return FResult;
    }
    if (!FPdf->Commit()) {
        say(FPdf->ErrorMessage());
        return FResult;
    }
    FResult.Written = true;
    return FResult;
}

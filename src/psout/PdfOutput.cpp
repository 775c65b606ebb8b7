#include "psout/PdfOutput.h"
#include "psout/TiledJob.h"
#include "psout/EpsErrorNotes.h"
#include "psout/PsFormat.h"
#include "psout/PsJob.h"
#include "sheet/Sheet.h"
#include "sheet/SheetLength.h"
#include "streams/ExtStreams.h"
#include "util/ConfinedGhostscript.h"
#include "util/FileReplace.h"
#include "util/SystemErrorText.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <unistd.h>

namespace {

// Time (wall clock, and as much CPU time) Ghostscript gets for one sheet before it
// counts as hanging, and the memory it may take.
constexpr int GhostscriptLimitMs = 300000;
constexpr qint64 GhostscriptMemory = qint64(4) << 30;

QString FirstLine(const QByteArray &output)
{
    for (const QByteArray &line : output.split('\n')) {
        const QString text = QString::fromLocal8Bit(line).trimmed();
        if (!text.isEmpty())
            return text;
    }
    return {};
}

// What Ghostscript made of the job, or why it made nothing; notes receives
// the EPS files that stopped with an error. Both names absolute, so that
// Ghostscript reads neither as an option, a device or a pipe.
QString RunPdfWrite(const QString &job, const QString &pdf, long long width, long long height, QStringList &notes)
{
    QString outName = pdf;
    outName.replace(QLatin1Char('%'), QStringLiteral("%%")); // Ghostscript reads % as a page number
    const QStringList args = {
        QStringLiteral("-q"),
        QStringLiteral("-sDEVICE=pdfwrite"), QStringLiteral("-dDEVICEWIDTHPOINTS=%1").arg(width),
        QStringLiteral("-dDEVICEHEIGHTPOINTS=%1").arg(height), QStringLiteral("-dFIXEDMEDIA"),
        // The paper as the printer gets it; the page turned for viewing as the
        // job's %%Orientation says, so a landscape sheet shows upright.
        QStringLiteral("-dEmbedAllFonts=true"),
        QStringLiteral("-sOutputFile=") + outName,
        // Ghostscript's own list of fonts never to embed (the standard ones,
        // Helvetica and Symbol among them) would win over EmbedAllFonts; a
        // PDF that leaves them to the reader prints with whatever it finds.
        QStringLiteral("-c"), QStringLiteral("<< /NeverEmbed [ ] >> setdistillerparams"), QStringLiteral("-f") + job};
    TConfinedLimits limits;
    limits.TimeMs = GhostscriptLimitMs;
    limits.MemoryBytes = GhostscriptMemory;
    const TConfinedResult gs = RunConfined(GhostscriptRequest(QStringLiteral("gs"), args, job, pdf, limits));
    if (!gs.Problem.isEmpty())
        return gs.Problem;
    notes = EpsErrorNotes(gs.Out);
    const QString first = FirstLine(gs.Out + gs.Err);
    if (gs.ExitCode != 0)
        return first.isEmpty() ? QStringLiteral("Ghostscript endete mit Fehler %1").arg(gs.ExitCode) : first;
    if (QFileInfo(pdf).size() == 0)
        return first.isEmpty() ? QStringLiteral("Ghostscript schrieb nichts") : first;
    return {};
}

} // namespace

bool IsPdfName(const QString &FileName)
{
    return FileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
}

TPdfResult WritePdfJob(const QString &Target, long long PageWidth, long long PageHeight, const TJobWriter &write,
                       const TJobReporter &report)
{
    TPdfResult result;
    auto say = [&report](const QString &message) {
        if (report)
            report(message);
    };
    // The PDF beside its target, renamed into place only when Ghostscript made it.
    // Held open (and locked) while Ghostscript writes it by name.
    TFileReplace file(Target);
    if (!file.IsOpen()) {
        say(QStringLiteral("Fehler beim Öffnen von ") + Target);
        return result;
    }
    const QString pdf = file.FileName();

    QTemporaryFile job(QDir::tempPath() + QStringLiteral("/kartavo-XXXXXX.ps"));
    std::unique_ptr<TWriteFileStream> out;
    if (job.open()) {
        try {
            out = TWriteFileStream::FromHandle(job.handle(), job.fileName(), 65536);
        } catch (const EStreamError &) {
        }
    }
    if (!out) {
        say(QStringLiteral("Fehler beim Öffnen von ") + job.fileTemplate());
        return result;
    }
    result.Job = write(*out);
    out.reset();
    job.close();
    if (!result.Job.Whole())
        return result; // reported by the writer; half a sheet makes no PDF

    QStringList notes;
    const QString problem = RunPdfWrite(QFileInfo(job.fileName()).absoluteFilePath(), QFileInfo(pdf).absoluteFilePath(),
                                        PageWidth, PageHeight, notes);
    // A file that stopped lost the rest of its drawing: the PDF is incomplete.
    for (const QString &note : notes)
        say(note);
    result.Job.EpsErrors = static_cast<int>(notes.size());
    if (!problem.isEmpty()) {
        say(QStringLiteral("Fehler beim Erzeugen von ") + Target + QStringLiteral(":\n") + problem);
        return result;
    }
    if (!file.Commit()) {
        say(file.ErrorMessage());
        return result;
    }
    result.Written = true;
    return result;
}

TPdfResult PrintSheetPdf(const QString &Target, const TSheet &sheet, TJobSettings settings,
                         const TJobReporter &report)
{
    const QString clash = TargetIsInputProblem(Target, sheet);
    if (!clash.isEmpty()) {
        if (report)
            report(clash);
        return TPdfResult{};
    }
    if (settings.Title.isEmpty())
        settings.Title = QFileInfo(Target).fileName();
    if (!settings.Created.isValid())
        settings.Created = QDateTime::currentDateTime();
    long long width = 0, height = 0;
    JobPaperPoints(sheet, settings, width, height);
    return WritePdfJob(
        Target, width, height,
        [&](TWriteFileStream &out) { return PrintSheetJob(out, sheet, settings, report); }, report);
}

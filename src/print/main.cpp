// montavo-print: prints a sheet file as one PostScript job without a window,
// with the same loading and job code as the window program.
#include "KartavoVersion.h"
#include "settings/MosaSettings.h"
#include "util/IniFile.h"
#include "util/Language.h"
#include "util/PathUtils.h"
#include "util/Translations.h"
#include "streams/ExtStreams.h"
#include "psout/PortJob.h"
#include "psout/JobMessages.h"
#include "psout/OutputNames.h"
#include "psout/PdfOutput.h"
#include "psout/PsFormat.h"
#include "psout/PsJob.h"
#include "sheet/TileLayout.h"
#include "sheet/PaperFormat.h"
#include "sheet/Sheet.h"
#include "sheet/SheetFile.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <memory>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

constexpr int ExitComplete = 0;
constexpr int ExitIncomplete = 1;
constexpr int ExitUsage = 2;

// The program's texts; German is the source, English comes from the translation.
struct TBatchPrinter
{
    Q_DECLARE_TR_FUNCTIONS(TBatchPrinter)
};

QString UsageText()
{
    return TBatchPrinter::tr(
    "Aufruf: montavo-print [-o DATEI|-] [-P [DRUCKER]] [--eps-dir VERZEICHNIS]\n"
    "                      [--tile FORMAT [--overlap CM]] [--lang de|en] BLATT\n"
    "\n"
    "Schreibt das Blatt BLATT (eine mzb-Datei) als einen PostScript-Auftrag.\n"
    "\n"
    "  -o DATEI               Auftrag in DATEI schreiben; \"-\" schreibt ihn auf die\n"
    "                         Standardausgabe, ein Name auf \".pdf\" als PDF. Ohne -o\n"
    "                         geht er in die Datei, die auch das Fenster wählen würde:\n"
    "                         Ausgabeverzeichnis des Blatts oder EPS-Verzeichnis, Name\n"
    "                         des Blatts mit Suffix und \".ps\".\n"
    "  -P [DRUCKER]           Auftrag an den CUPS-Drucker DRUCKER senden, ohne Namen an\n"
    "                         den Standarddrucker; die Auftragsnummer geht auf die\n"
    "                         Standardausgabe.\n"
    "  --eps-dir VERZEICHNIS  EPS-Verzeichnis statt \"WorkDir\" der Einstellungen.\n"
    "  --tile FORMAT          Ein Blatt, das größer ist als FORMAT (A4, A3, Letter oder\n"
    "                         BREITExHÖHE in cm), in Kacheln dieses Papiers drucken:\n"
    "                         eine Seite je Kachel, mit Schnittmarken und Beschriftung.\n"
    "  --overlap CM           Überlappung der Kacheln in cm (Vorgabe 1.0).\n"
    "  --lang de|en           Meldungen auf Deutsch oder Englisch, gleich, was die\n"
    "                         Einstellungen und die Umgebung wählen.\n"
    "  -h, --help             Diese Hilfe.\n"
    "  -v, --version          Die Version.\n"
    "\n"
    "Die Einstellungen (~/.config/montavo.ini) werden nur gelesen: EPS-Verzeichnis,\n"
    "Suffix, Schrift für Texte, Papierformat und Position der Fußnote.\n"
    "Meldungen gehen auf die Standardfehlerausgabe.\n"
    "Rückgabewert: 0 Auftrag vollständig (beim Drucker: von CUPS angenommen),\n"
    "1 unvollständig oder nicht geschrieben,\n"
    "2 falscher Aufruf.\n");
}

void Say(const QString &message)
{
    // Message boxes break lines; here one message is one line.
    QString text = message;
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
    const QByteArray bytes = (QStringLiteral("montavo-print: ") + text + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

int UsageError(const QString &message)
{
    Say(message);
    const QByteArray usage
        = TBatchPrinter::tr("Aufruf: montavo-print [-o DATEI|-] [-P [DRUCKER]] [--eps-dir VERZEICHNIS] BLATT (--help erklärt es)\n")
              .toLocal8Bit();
    std::fwrite(usage.constData(), 1, static_cast<size_t>(usage.size()), stderr);
    return ExitUsage;
}

struct TOptions
{
    QString Output; // empty: the window's file-job target
    QString EpsDir;
    QString Sheet;
    bool Help = false;
    bool Version = false;
    bool ToPrinter = false;
    QString Printer; // empty: the default destination
    TTileOptions Tiles;
    QString Language; // "de", "en", or empty: the settings' or the locale's
};

// A word after "-P" that is the sheet rather than a queue: a sheet file's
// name or an existing file.
bool LooksLikeSheet(const QString &word)
{
    return word.endsWith(QStringLiteral(".mzb"), Qt::CaseInsensitive) || QFileInfo(word).isFile();
}

// The tile paper and overlap, as the job takes them; empty text, or what is wrong.
QString TileOptionsProblem(const QString &paperText, const QString &overlapText, bool haveOverlap, TTileOptions &tiles)
{
    if (paperText.isNull())
        return haveOverlap ? TBatchPrinter::tr("Option --overlap gilt nur mit --tile.") : QString();
    TTilePaper paper;
    QString problem = ParseTilePaper(paperText, paper);
    if (!problem.isEmpty())
        return problem;
    tiles.On = true;
    tiles.Paper = paperText;
    if (haveOverlap) {
        bool ok = false;
        tiles.Overlap = QString(overlapText).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            return TBatchPrinter::tr("Überlappung ist keine Zahl: %1").arg(overlapText);
    }
    return TileOverlapProblem(paper, tiles.Overlap);
}

// Returns an empty text when the arguments are usable, else what is wrong.
QString ParseArguments(int argc, char **argv, TOptions &opt)
{
    bool optionsDone = false;
    bool haveOutput = false, haveEpsDir = false;
    QString tilePaper, overlap;
    bool haveOverlap = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (!optionsDone && (arg == QLatin1String("-h") || arg == QLatin1String("--help"))) {
            opt.Help = true;
        } else if (!optionsDone && (arg == QLatin1String("-v") || arg == QLatin1String("--version"))) {
            opt.Version = true;
        } else if (!optionsDone && (arg == QLatin1String("-o") || arg == QLatin1String("--eps-dir"))) {
            const bool output = arg == QLatin1String("-o");
            if ((output && haveOutput) || (!output && haveEpsDir))
                return TBatchPrinter::tr("Option %1 ist mehrfach angegeben.").arg(arg);
            if (i + 1 >= argc || argv[i + 1][0] == '\0')
                return TBatchPrinter::tr("Option %1 verlangt einen Wert.").arg(arg);
            const QString value = QString::fromLocal8Bit(argv[++i]);
            (output ? opt.Output : opt.EpsDir) = value;
            (output ? haveOutput : haveEpsDir) = true;
        } else if (!optionsDone && (arg == QLatin1String("--tile") || arg == QLatin1String("--overlap"))) {
            const bool tile = arg == QLatin1String("--tile");
            if ((tile && !tilePaper.isNull()) || (!tile && haveOverlap))
                return TBatchPrinter::tr("Option %1 ist mehrfach angegeben.").arg(arg);
            if (i + 1 >= argc || argv[i + 1][0] == '\0')
                return TBatchPrinter::tr("Option %1 verlangt einen Wert.").arg(arg);
            (tile ? tilePaper : overlap) = QString::fromLocal8Bit(argv[++i]);
            haveOverlap = haveOverlap || !tile;
        } else if (!optionsDone && arg == QLatin1String("--lang")) {
            if (!opt.Language.isNull())
                return TBatchPrinter::tr("Option %1 ist mehrfach angegeben.").arg(arg);
            TLanguage language;
            if (i + 1 >= argc || !ParseLanguage(QString::fromLocal8Bit(argv[i + 1]), language))
                return TBatchPrinter::tr("Option --lang verlangt de oder en.");
            opt.Language = QString::fromLocal8Bit(argv[++i]);
        } else if (!optionsDone && arg.startsWith(QLatin1String("-P"))) {
            if (opt.ToPrinter)
                return TBatchPrinter::tr("Option -P ist mehrfach angegeben.");
            opt.ToPrinter = true;
            opt.Printer = arg.mid(2);
            // A name of its own when the sheet still follows it, or when the
            // last word is no sheet: "-P QUEUE" alone lacks its sheet.
            if (opt.Printer.isEmpty() && i + 1 < argc && argv[i + 1][0] != '-'
                && (i + 2 < argc || !LooksLikeSheet(QString::fromLocal8Bit(argv[i + 1]))))
                opt.Printer = QString::fromLocal8Bit(argv[++i]);
        } else if (!optionsDone && arg == QLatin1String("--")) {
            optionsDone = true;
        } else if (!optionsDone && arg.startsWith(QLatin1Char('-')) && arg != QLatin1String("-")) {
            return TBatchPrinter::tr("Unbekannte Option: %1").arg(arg);
        } else {
            if (!opt.Sheet.isEmpty())
                return TBatchPrinter::tr("Nur ein Blatt kann gedruckt werden.");
            opt.Sheet = arg;
        }
    }
    if (!opt.Help && !opt.Version && opt.Sheet.isEmpty())
        return opt.Printer.isEmpty() ? TBatchPrinter::tr("Kein Blatt angegeben.")
                                     : TBatchPrinter::tr("Kein Blatt angegeben (-P %1 nennt den Drucker).").arg(opt.Printer);
    if (opt.ToPrinter && haveOutput)
        return TBatchPrinter::tr("-o und -P schließen einander aus.");
    return TileOptionsProblem(tilePaper, overlap, haveOverlap, opt.Tiles);
}

// The settings the print path needs, read from the window program's settings file.
struct TPrintSettings
{
    QString ArbPfad;
    QString Suffix;
    TSheetFileContext Context;
};

QString SettingsFileName()
{
    return MakeFileName(GetKnownFolder(csidlAppData), QStringLiteral("montavo"), QStringLiteral("ini"));
}

// The language of "--lang" (before the rest of the arguments are read, so that
// what is wrong with them is told in it), else the settings', else the locale's.
TLanguage ChosenLanguage(int argc, char **argv, const TIniFile &settings)
{
    QString named;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            break;
        if (std::strcmp(argv[i], "--lang") == 0) {
            named = QString::fromLocal8Bit(argv[i + 1]);
            break;
        }
    }
    TLanguage language;
    if (ParseLanguage(named, language))
        return language;
    return ChooseLanguage(QString(), StoredLanguage(settings), EnvironmentLanguage());
}

// The window program's settings, read only and never written back.
void ReadSettings(const TIniFile &ini, TPrintSettings &cfg, TSheet &sheet)
{
    TMosaSettings settings;
    LoadMosaSettings(ini, GetKnownFolder(csidlPersonal), settings, sheet);
    cfg.ArbPfad = settings.ArbPfad;
    cfg.Suffix = settings.Suffix;
    cfg.Context.TextFont = settings.TextFont;
    sheet.SetPaperFormat(sheet.PaperFormat);
    sheet.InitSheetGeometry(sheet.PapSize);
}

// Qt's own notes (a missing runtime folder for the offscreen platform and
// the like) are not the program's messages; only serious ones pass.
void QuietQtMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        Say(message);
}

} // namespace

int main(int argc, char **argv)
{
    // A reader that goes away (montavo-print -o - | head) is a write error to
    // report, not a silent death by signal.
    std::signal(SIGPIPE, SIG_IGN);
    qInstallMessageHandler(QuietQtMessages);
    QCoreApplication app(argc, argv);
    const TIniFile settings(SettingsFileName());
    // German needs none; English is read at the first text printed, not before.
    const TTranslations translations(ChosenLanguage(argc, argv, settings), false);
    TOptions opt;
    const QString problem = ParseArguments(argc, argv, opt);
    if (opt.Help) {
        const QByteArray usage = UsageText().toLocal8Bit();
        std::fwrite(usage.constData(), 1, static_cast<size_t>(usage.size()), stdout);
        return ExitComplete;
    }
    if (opt.Version) {
        std::fputs("montavo-print (" KARTAVO_DESCRIPTION ") " KARTAVO_VERSION "\n", stdout);
        return ExitComplete;
    }
    if (!problem.isEmpty())
        return UsageError(problem);

    const QFileInfo sheetInfo(opt.Sheet);
    if (!sheetInfo.exists()) {
        Say(SheetFileMissingText(opt.Sheet));
        return ExitIncomplete;
    }
    if (!sheetInfo.isFile() || !sheetInfo.isReadable()) {
        Say(TBatchPrinter::tr("Blattdatei kann nicht gelesen werden: %1").arg(opt.Sheet));
        return ExitIncomplete;
    }
    auto sheet = std::make_unique<TSheet>();
    TPrintSettings cfg;
    ReadSettings(settings, cfg, *sheet);
    if (!opt.EpsDir.isEmpty())
        cfg.ArbPfad = QFileInfo(opt.EpsDir).absoluteFilePath(); // named on the command line: from here
    cfg.Context.ArbPfad = cfg.ArbPfad;

    // As the window does after loading a sheet. The job does not depend on the
    // measured size of a text, so texts keep the size stored with the sheet and
    // the program needs no GUI layer.
    const QString sheetPath = sheetInfo.absoluteFilePath();
    // A file without sheet data would print as an empty page that looks like success.
    const QString damaged = LoadCheckedSheet(sheetPath, *sheet, cfg.Context, TTextMeasure());
    if (!damaged.isEmpty()) {
        Say(damaged);
        return ExitIncomplete;
    }
    sheet->FootBox.PSBoxName = ShortenPath(sheetPath, 60);
    const QString prtFile = DerivedPrtFile(sheetPath, cfg.Suffix);

    TJobSettings job;
    job.ArbPfad = cfg.ArbPfad;
    job.Created = QDateTime::currentDateTime();
    job.Tiles = opt.Tiles;
    TJobResult result;
    const TJobWriter writer = [&](TWriteFileStream &out) { return PrintSheetJob(out, *sheet, job, Say); };
    if (opt.ToPrinter) {
        // The job is named after the sheet, not after the queue it goes to.
        job.Title = SheetJobTitle(*sheet);
        // The window's way to a printer, with the queue of -P or the default destination.
        TPortTarget port;
        if (!opt.Printer.isEmpty()) {
            port.Kind = TPortTarget::ptQueue;
            port.Queue = opt.Printer;
        }
        const TPortJobResult sent
            = SendToPort(port, QFileInfo(sheetPath).fileName(), job.Title, writer, Say,
                         TBatchPrinter::tr("-P DRUCKER wählt einen, lpstat -p zeigt die Drucker."));
        if (!sent.NoPrinter.isEmpty()) {
            Say(sent.NoPrinter);
            return ExitIncomplete;
        }
        if (!sent.Sent)
            return ExitIncomplete;
        const QByteArray taken = (sent.Where + QLatin1Char('\n')).toLocal8Bit();
        std::fwrite(taken.constData(), 1, static_cast<size_t>(taken.size()), stdout);
        return sent.Job.Complete() ? ExitComplete : ExitIncomplete;
    }
    if (IsPdfName(opt.Output)) {
        const TPdfResult pdf = PrintSheetPdf(opt.Output, *sheet, job, Say);
        return pdf.Written && pdf.Job.Complete() ? ExitComplete : ExitIncomplete;
    }
    if (opt.Output == QLatin1String("-")) {
        job.Title = prtFile;
        try {
            auto out = TWriteFileStream::FromHandle(STDOUT_FILENO, TBatchPrinter::tr("Standardausgabe"), 65536);
            result = PrintSheetJob(*out, *sheet, job, Say);
        } catch (const EStreamError &) {
            Say(TBatchPrinter::tr("Fehler beim Öffnen von Standardausgabe"));
            return ExitIncomplete;
        }
    } else {
        const QString target = opt.Output.isEmpty() ? FileJobTarget(cfg.ArbPfad, cfg.Context.PrtPfad, prtFile)
                                                    : opt.Output;
        result = PrintSheetJob(target, *sheet, job, Say);
    }
    return result.Complete() ? ExitComplete : ExitIncomplete;
}

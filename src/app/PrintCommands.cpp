#include "app/PrintCommands.h"
#include "psout/JobMessages.h"
#include "psout/OutputNames.h"
#include "psout/PdfOutput.h"
#include "psout/PortJob.h"
#include "psout/PsJob.h"
#include "settings/MosaSettings.h"
#include "sheet/Sheet.h"
#include "streams/ExtStreams.h"
#include "util/IniFile.h"
#include <QDateTime>
#include <QFileInfo>

TPrintCommands::TPrintCommands(const TSheet &Sheet, TMosaSettings &Cfg, const QString &PrtPfad, QString &PrtFile,
                               const QString &Ininame)
    : FSheet(Sheet), FCfg(Cfg), FPrtPfad(PrtPfad), FPrtFile(PrtFile), FIniname(Ininame)
{
}

void TPrintCommands::Tell(const QString &Message) const
{
    if (Report)
        Report(Message);
}

QString TPrintCommands::FileTarget() const
{
    return FileJobTarget(FCfg.ArbPfad, FPrtPfad, FPrtFile, FCfg.PdfOutput);
}

bool TPrintCommands::ToFile(const QString &Target, bool Pdf, QString &Where)
{
    TJobSettings settings;
    settings.ArbPfad = FCfg.ArbPfad;
    settings.Tiles = FCfg.Tiles;
    const TJobReporter report = [this](const QString &m) { Tell(m); };
    const TPdfResult r = Pdf ? PrintSheetPdf(Target, FSheet, settings, report)
                             : TPdfResult{false, PrintSheetJob(Target, FSheet, settings, report)};
    const bool written = Pdf ? r.Written : r.Job.Whole();
    const qint64 size = QFileInfo(Target).size();
    Where = !written             ? QString()
        : r.Job.Complete() ? FileWrittenText(Pdf, Target, size)
                           : FileIncompleteText(Pdf, Target, size);
    return written;
}

bool TPrintCommands::ToPort(const QString &PortName, QString &Where)
{
    TJobSettings settings;
    settings.ArbPfad = FCfg.ArbPfad;
    settings.Tiles = FCfg.Tiles;
    settings.Title = SheetJobTitle(FSheet); // the sheet's name, not the port's
    settings.Created = QDateTime::currentDateTime();
    const TJobReporter report = [this](const QString &m) { Tell(m); };
    const TPortJobResult r = SendToPort(
        ReadPortTarget(TIniFile(FIniname), FCfg.PrtNr), PortName, settings.Title,
        [&](TWriteFileStream &out) { return PrintSheetJob(out, FSheet, settings, report); }, report);
    Where = r.Where;
    if (!r.NoPrinter.isEmpty())
        Tell(r.NoPrinter);
    return r.Sent;
}

void TPrintCommands::SetSuffix(const QString &Suffix, const QString &LastEps)
{
    FCfg.Suffix = Suffix;
    const QString source = !FSheet.BName.isEmpty() ? FSheet.BName : !LastEps.isEmpty() ? LastEps : DefaultPrtFile();
    FPrtFile = DerivedPrtFile(source, FCfg.Suffix);
}

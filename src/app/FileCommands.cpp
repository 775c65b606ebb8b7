/*
 * Loads, saves and empties a sheet that belongs to the caller, keeping the output file name and
 * the undo history in step with it. A load runs in three stages: a starting state is prepared, the
 * file is read into that separate state, and the result is taken over if no problem was noted.
 * Until that last stage the caller's sheet is as it was, which is what lets the reading happen
 * elsewhere.
 */
#include "app/FileCommands.h"
#include "app/SheetCommands.h"
#include "app/SheetReading.h"
#include "measure/SheetTextMeasure.h"
#include "plot/Viviroz.h"
#include "psout/OutputNames.h"
#include "settings/MosaSettings.h"
#include "sheet/Sheet.h"
#include "sheet/SheetFile.h"
#include "util/PathUtils.h"

TFileCommands::TFileCommands(TSheet &Sheet, const TMosaSettings &Cfg, QString &PrtPfad, QString &PrtFile,
                             TSheetUndo &Undo)
    : FSheet(Sheet), FCfg(Cfg), FPrtPfad(PrtPfad), FPrtFile(PrtFile), FUndo(Undo)
{
}

void TFileCommands::Tell(const QString &Message) const
{
    // Without a Report handler the message is dropped.
    if (Report)
        Report(Message);
}

void TFileCommands::Name(const QString &FileName)
{
    FSheet.FootBox.PSBoxName = ShortenPath(FileName, 60);
}

bool TFileCommands::Load(const QString &FileName)
{
    TSheetRead read = BeginRead(FileName);
    ReadSheetFile(read);
    return Load(std::move(read));
}

TSheetRead TFileCommands::BeginRead(const QString &FileName)
{
    TSheetRead read{FileName, TSheet(), TSheetFileContext{FPrtPfad, FCfg.TextFont, FCfg.ArbPfad}, QString()};
    // The sheet's settings without a copy of its boxes.
    TEPSList boxes = std::move(FSheet.EPSList);
    // The list moved from is not relied on to be empty, so it is cleared before the sheet is
    // copied. The boxes must go back before returning, or the shown sheet would lose them.
    FSheet.EPSList.Clear();
    read.Sheet = FSheet;
    FSheet.EPSList = std::move(boxes);
    return read;
}

bool TFileCommands::Load(TSheetRead Read)
{
    // Tested before anything is assigned, so a failed read leaves sheet, output names and undo
    // history alone.
    if (!Read.Problem.isEmpty()) {
        Tell(Read.Problem);
        return false;
    }
    TPlot plot; // text sizes independent of the zoom
    MeasureSheetTexts(Read.Sheet, PlotTextMeasure(plot));
    FSheet = std::move(Read.Sheet);
    // The context set out with the current folder, so this keeps that folder unless the reading
    // put another in its place.
    FPrtPfad = Read.Context.PrtPfad;
    FPrtFile = DerivedPrtFile(Read.FileName, FCfg.Suffix);
    // The recorded steps belong to the sheet just replaced and must not be applied to the new one.
    FUndo.Clear();
    Name(Read.FileName);
    return true;
}

bool TFileCommands::Save(const QString &FileName)
{
    const TSheetFileContext context{FPrtPfad, FCfg.TextFont};
    QString error;
    if (!SaveSheet(FileName, FSheet, context, error)) {
        Tell(error.isEmpty() ? tr("Fehler beim Schreiben von %1").arg(FileName) : error);
        return false;
    }
    FPrtFile = DerivedPrtFile(FileName, FCfg.Suffix);
    FUndo.SetClean();
    return true;
}

void TFileCommands::New()
{
    // The boxes and the name go, while the paper settings and the output folder stay. The empty
    // BName makes the next save ask for a file name.
    FSheet.EPSList.Clear();
    FSheet.BName.clear();
    FPrtFile = DefaultPrtFile();
    FSheet.FootBox.PSBoxName = QStringLiteral("[neu]");
    FUndo.Clear();
}

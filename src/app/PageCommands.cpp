#include "app/PageCommands.h"
#include "app/SheetCommands.h"
#include "sheet/PaperFormat.h"
#include "sheet/SheetSnapshot.h"

TPageCommands::TPageCommands(TSheet &Sheet, TSheetUndo &Undo) : FSheet(Sheet), FUndo(Undo) {}

// Paper and footnote are a change only for a sheet that holds boxes.

void TPageCommands::SetPaperFormat(TPaperFormat Format)
{
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    ApplyPaperFormat(Format);
    FUndo.Record(tr("Papierformat"), before, cmIfBoxes);
}

void TPageCommands::SetUserSize(const TFPoint &Shown)
{
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    FSheet.UserSize = UserSizeShown(Shown, FSheet.QuerFormat);
    ApplyPaperFormat(piUser);
    FUndo.Record(tr("Papierformat"), before, cmIfBoxes);
}

void TPageCommands::SetLandscape(bool Landscape)
{
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    FSheet.QuerFormat = Landscape;
    Changed(PaperChanged);
    FUndo.Record(Landscape ? tr("Querformat") : tr("Hochformat"), before, cmIfBoxes);
}

void TPageCommands::SetFootNote(bool On)
{
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    FSheet.PrintFoot = On;
    FSheet.FootNote = On;
    Changed(FootChanged);
    FUndo.Record(tr("Fußnote"), before, cmIfBoxes);
}

void TPageCommands::SetFootPosition(double X, double Y)
{
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    FSheet.FootPosX = X;
    FSheet.FootPosY = Y;
    FSheet.FootBox.Orig = TFPoint{X, Y};
    Changed(FootChanged);
    FUndo.Record(tr("Fußnotenposition"), before, cmIfBoxes);
}

void TPageCommands::SetBoxSize(const TFPoint &Size)
{
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    FSheet.BoxSize = Size;
    FUndo.Record(tr("Standard-Boxgröße"), before, cmNone);
}

void TPageCommands::ApplyPaperFormat(TPaperFormat Format)
{
    // The footnote of a saved sheet names its file, and prints so on any paper.
    const QString foot = FSheet.FootBox.PSBoxName;
    FSheet.SetPaperFormat(Format);
    FSheet.InitSheetGeometry(FSheet.PapSize);
    if (!FSheet.BName.isEmpty())
        FSheet.FootBox.PSBoxName = foot;
    Changed(PaperChanged);
}

void TPageCommands::Changed(const std::function<void()> &Show)
{
    if (Show)
        Show();
}

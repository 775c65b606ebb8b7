#include "app/BoxCommands.h"
#include "app/SheetCommands.h"
#include "measure/SheetTextMeasure.h"
#include "plot/Viviroz.h"
#include "sheet/BoxGeometry.h"
#include "sheet/PictureProbe.h"
#include "sheet/SheetSnapshot.h"

TBoxCommands::TBoxCommands(TSheet &Sheet, TSheetUndo &Undo) : FSheet(Sheet), FUndo(Undo) {}

TEPSBox *TBoxCommands::Box(int Index) const
{
    return Index >= 0 && Index < FSheet.EPSList.Count() ? FSheet.EPSList.Boxes(Index) : nullptr;
}

bool TBoxCommands::Probe(TEPSBox &Box) const
{
    QString message;
    const bool ok = ProbePictureFile(Box.PSBoxName, Box.Page, Box.BoxTyp, Box.Offs, Box.Size, message);
    if (!message.isEmpty() && Report)
        Report(message);
    return ok;
}

void TBoxCommands::Measure(TEPSBox &Box)
{
    TPlot plot; // without a canvas: the same size at every zoom
    Box.Size = PlotTextMeasure(plot)(Box.PSBoxName, Box.BFont);
}

bool TBoxCommands::Reread(int Index)
{
    TEPSBox &box = *FSheet.EPSList.Boxes(Index);
    if (FileReread)
        FileReread(box.PSBoxName);
    if (Probe(box))
        return true;
    FSheet.EPSList.Delete(Index);
    return false;
}

void TBoxCommands::UpdateAll()
{
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    for (int i = FSheet.EPSList.Count() - 1; i >= 0; --i)
        if (FSheet.EPSList.Boxes(i)->BoxTyp == btBoundingBox)
            Reread(i);
    // The files changed, not the sheet: no reason to save.
    FUndo.Record(tr("Aktualisieren"), before, cmNone);
}

void TBoxCommands::Update(int Index)
{
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    if (Box(Index))
        Reread(Index);
    FUndo.Record(tr("Aktualisieren"), before, cmNone);
}

bool TBoxCommands::TakeNewSize(const QString &File)
{
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    for (int i = 0; i < FSheet.EPSList.Count(); ++i) {
        TEPSBox &box = *FSheet.EPSList.Boxes(i);
        if (box.BoxTyp == btText || box.PSBoxName != File)
            continue;
        // Unasked: the view shows on the box why a file cannot be placed.
        TEPSBox probe = box;
        QString message;
        if (ProbePictureFile(File, probe.Page, probe.BoxTyp, probe.Offs, probe.Size, message))
            box = probe;
    }
    // The file changed, not the sheet: no reason to save, as when brought up to date.
    return FUndo.Record(tr("Bildgröße"), before, cmNone);
}

void TBoxCommands::Delete(int Index)
{
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    if (Box(Index))
        FSheet.EPSList.Delete(Index);
    FUndo.Record(tr("Löschen"), before);
}

void TBoxCommands::Replace(int Index, const QString &File)
{
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    if (TEPSBox *box = Box(Index)) {
        // A file that cannot be placed would end up inside the job: the box
        // keeps its old file then. Another file starts at its first page.
        TEPSBox probe = *box;
        probe.PSBoxName = File;
        probe.Page = 1;
        if (Probe(probe))
            *box = probe;
    }
    FUndo.Record(tr("Ersetzen"), before);
}

void TBoxCommands::SetPage(int Index, int Page)
{
    TEPSBox *box = Box(Index);
    if (!box || Page == box->Page)
        return;
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    TEPSBox probe = *box;
    probe.Page = Page;
    if (Probe(probe))
        *box = probe;
    FUndo.Record(tr("Seite"), before);
}

void TBoxCommands::SetText(int Index, const QString &Text)
{
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    if (TEPSBox *box = Box(Index)) {
        box->PSBoxName = Text;
        Measure(*box);
    }
    FUndo.Record(tr("Text ändern"), before);
}

void TBoxCommands::SetFont(int Index, const TPSFont &Font)
{
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    if (TEPSBox *box = Box(Index)) {
        box->BFont = Font;
        Measure(*box);
    }
    FUndo.Record(tr("Font ändern"), before);
}

void TBoxCommands::Place(std::vector<std::unique_ptr<TEPSBox>> Boxes, const std::vector<TFPoint> &Places)
{
    if (Boxes.empty())
        return;
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    for (size_t i = 0; i < Boxes.size() && i < Places.size(); ++i) {
        Boxes[i]->Orig = Places[i];
        const QString key = Boxes[i]->PSBoxName;
        FSheet.EPSList.Add(key, std::move(Boxes[i]));
    }
    FUndo.Record(tr("EPS einfügen"), before);
}

TEPSBox *TBoxCommands::Picture(int Index) const
{
    TEPSBox *box = Box(Index);
    return box && IsPictureBox(*box) ? box : nullptr;
}

void TBoxCommands::Turn(int Index, int QuarterTurns)
{
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    if (TEPSBox *box = Picture(Index))
        TurnBox(*box, QuarterTurns);
    FUndo.Record(tr("Drehen"), before);
}

void TBoxCommands::NaturalSize(int Index)
{
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    if (TEPSBox *box = Picture(Index))
        ScaleBox(*box, 1.0, 1.0);
    FUndo.Record(tr("Originalgröße"), before);
}

void TBoxCommands::Resize(int Index, const TFPoint &Size)
{
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    if (TEPSBox *box = Picture(Index))
        SizeBox(*box, Size.X, Size.Y);
    FUndo.Record(tr("Größe ändern"), before);
}

void TBoxCommands::FitInto(int Index, const TFPoint &Space)
{
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    if (TEPSBox *box = Picture(Index)) {
        const double s = FitScale(*box, Space.X, Space.Y);
        ScaleBox(*box, s, s);
    }
    FUndo.Record(tr("Einpassen"), before);
}

void TBoxCommands::TurnText(int Index, double Degrees)
{
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    TEPSBox *box = Box(Index);
    if (box && box->BoxTyp == btText)
        ::TurnText(*box, Degrees);
    FUndo.Record(tr("Text drehen"), before);
}

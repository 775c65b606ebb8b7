#include "app/MoveCommands.h"
#include "app/SheetCommands.h"
#include "sheet/ArrowStep.h"
#include "sheet/BoxGeometry.h"
#include "sheet/BoxSelection.h"

namespace {
// The undo kind of a key step, so that a held key's steps join.
constexpr int NudgeStep = 1001;
} // namespace

TMoveCommands::TMoveCommands(TSheet &Sheet, TSheetUndo &Undo) : FSheet(Sheet), FUndo(Undo) {}

void TMoveCommands::Nudge(const std::vector<int> &Indices, int Dx, int Dy, bool Shift, bool Alt, bool Repeat)
{
    std::vector<int> boxes;
    for (int i : Indices)
        if (i >= 0 && i < FSheet.EPSList.Count())
            boxes.push_back(i);
    if (boxes.empty() || (Dx == 0 && Dy == 0))
        return;
    const double step = ArrowStepCm(FSheet.GridWidth(), Shift, Alt);
    const TFRect bounds = SelectionFrame(FSheet.EPSList, boxes);
    const TFPoint d = KeptOnPaper(bounds, TFPoint{Dx * step, Dy * step}, FSheet.ShownSize());
    if (d.X == 0.0 && d.Y == 0.0)
        return;
    // Only the moved boxes' places go into the step: a press on a large selection
    // copies no sheet.
    std::vector<TFPoint> before;
    before.reserve(boxes.size());
    for (int i : boxes) {
        TEPSBox *box = FSheet.EPSList.Boxes(i);
        before.push_back(box->Orig);
        box->Orig.X += d.X;
        box->Orig.Y += d.Y;
    }
    FUndo.RecordMove(tr("Verschieben"), boxes, before, NudgeStep, Repeat);
}

void TMoveCommands::ScaleByCorner(int Index, double XScale, double YScale, const TFPoint &Orig)
{
    if (Index < 0 || Index >= FSheet.EPSList.Count())
        return;
    TEPSBox *box = FSheet.EPSList.Boxes(Index);
    if (!IsPictureBox(*box))
        return;
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    ScaleBox(*box, XScale, YScale);
    box->Orig = Orig;
    FUndo.Record(tr("Größe"), before);
}

#include "app/ArrangeCommands.h"
#include "app/SheetCommands.h"
#include "sheet/SheetSnapshot.h"

namespace {

// The undo history names a command as its menu item does.
QString Plain(QString Text) { return Text.remove(QLatin1Char('&')); }

} // namespace

TArrangeCommands::TArrangeCommands(TSheet &Sheet, TSheetUndo &Undo) : FSheet(Sheet), FUndo(Undo) {}

QString TArrangeCommands::AlignText(TAlignEdge Edge, int Count)
{
    const bool paper = Count == 1;
    switch (Edge) {
    case TAlignEdge::Left:
        return paper ? tr("Am &linken Blattrand ausrichten") : tr("&Linke Kanten ausrichten");
    case TAlignEdge::Right:
        return paper ? tr("Am &rechten Blattrand ausrichten") : tr("&Rechte Kanten ausrichten");
    case TAlignEdge::Top:
        return paper ? tr("Am &oberen Blattrand ausrichten") : tr("&Obere Kanten ausrichten");
    case TAlignEdge::Bottom:
        return paper ? tr("Am &unteren Blattrand ausrichten") : tr("&Untere Kanten ausrichten");
    case TAlignEdge::HCentre:
        return paper ? tr("Auf dem Blatt &horizontal zentrieren")
                     : tr("Mitten &horizontal ausrichten");
    case TAlignEdge::VCentre:
        return paper ? tr("Auf dem Blatt &vertikal zentrieren")
                     : tr("Mitten &vertikal ausrichten");
    }
    return QString();
}

void TArrangeCommands::Record(const QString &Text, const TSheetSnapshot &Before) { FUndo.Record(Plain(Text), Before); }

void TArrangeCommands::Align(const std::vector<int> &Selection, TAlignEdge Edge)
{
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    const TFPoint shown = FSheet.ShownSize();
    if (AlignBoxes(FSheet.EPSList, Selection, Edge, TFRect{0.0, shown.Y, shown.X, 0.0}))
        Record(AlignText(Edge, static_cast<int>(Selection.size())), before);
}

void TArrangeCommands::Distribute(const std::vector<int> &Selection, bool Horizontal)
{
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    if (DistributeBoxes(FSheet.EPSList, Selection, Horizontal))
        Record(Horizontal ? tr("Horizontal verteilen") : tr("Vertikal verteilen"), before);
}

void TArrangeCommands::SizeAlike(const std::vector<int> &Selection, bool Width)
{
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    if (SizeBoxesAlike(FSheet.EPSList, Selection, Width))
        Record(Width ? tr("Gleiche Breite") : tr("Gleiche Höhe"), before);
}

void TArrangeCommands::ToFront(const std::vector<int> &Selection)
{
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    const std::vector<int> after = BoxesToFront(FSheet.EPSList, Selection);
    Record(tr("In den Vordergrund"), before);
    if (Selected)
        Selected(after);
}

void TArrangeCommands::ToBack(const std::vector<int> &Selection)
{
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    const std::vector<int> after = BoxesToBack(FSheet.EPSList, Selection);
    Record(tr("In den Hintergrund"), before);
    if (Selected)
        Selected(after);
}

void TArrangeCommands::Delete(const std::vector<int> &Selection)
{
    const TSheetSnapshot before = TakeSnapshot(FSheet);
    if (!DeleteBoxes(FSheet.EPSList, Selection))
        return;
    Record(tr("Löschen"), before);
    if (Selected)
        Selected({});
}

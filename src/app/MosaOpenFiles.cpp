#include "app/BoxCommands.h"
#include "app/CommandLine.h"
#include "app/MosaMain.h"
#include "app/SheetCommands.h"
#include "controls/DialogUtils.h"
#include "psout/OutputNames.h"
#include "sheet/BoxPlacement.h"
#include "sheet/SheetFile.h"
#include "view/SheetView.h"
#include <QFileInfo>

// Files that come from outside the window: the command line and a drop from a file
// manager.

std::vector<std::unique_ptr<TEPSBox>> TMosaForm::ProbeEpsFiles(const QStringList &Files)
{
    std::vector<std::unique_ptr<TEPSBox>> boxes;
    for (const QString &file : Files) {
        auto box = std::make_unique<TEPSBox>(Sheet.BoxSize);
        box->PSBoxName = file;
        if (!Boxes->Probe(*box))
            continue;
        FName = file;
        boxes.push_back(std::move(box));
    }
    if (!boxes.empty() && Sheet.BName.isEmpty())
        PrtFile = DerivedPrtFile(FName, Cfg.Suffix);
    ShowOutputTarget();
    return boxes;
}

void TMosaForm::PlaceNewBoxes(std::vector<std::unique_ptr<TEPSBox>> NewBoxes, const std::vector<TFPoint> &Places)
{
    if (NewBoxes.empty())
        return;
    Boxes->Place(std::move(NewBoxes), Places);
    RepaintSheet();
}

void TMosaForm::OpenFiles(const QStringList &Sheets, const QStringList &EpsFiles)
{
    for (const QString &sheet : Sheets)
        OpenSheet(sheet);
    CancelPendingMove();
    std::vector<std::unique_ptr<TEPSBox>> boxes = ProbeEpsFiles(EpsFiles);
    std::vector<TFPoint> sizes;
    for (const auto &box : boxes)
        sizes.push_back(box->Size);
    const std::vector<TFPoint> places
        = RowPlaces(MoveStartPoint(), sizes, Sheet.ShownSize().X, Sheet.GridWidth() / 10.0);
    PlaceNewBoxes(std::move(boxes), places);
}

void TMosaForm::DropFiles(const QStringList &Files, QPoint Pixel)
{
    QStringList sheets, eps;
    for (const QString &file : Files)
        (IsSheetFileName(file) ? sheets : eps) << file;
    for (const QString &sheet : sheets)
        OpenSheet(sheet);
    CancelPendingMove();
    std::vector<std::unique_ptr<TEPSBox>> boxes = ProbeEpsFiles(eps);
    std::vector<TFPoint> places;
    for (size_t i = 0; i < boxes.size(); ++i)
        places.push_back(View->DropPlace(Pixel, boxes[i]->Size, int(i)));
    PlaceNewBoxes(std::move(boxes), places);
}

void TMosaForm::PasteFiles(const QStringList &Files)
{
    // As a drop where the pointer is over the sheet, else side by side as from the
    // command line; the new boxes become the selection.
    QStringList sheets, eps;
    for (const QString &file : Files)
        (IsSheetFileName(file) ? sheets : eps) << file;
    const int before = Sheet.EPSList.Count();
    if (View->HasPointer())
        DropFiles(Files, View->LastPointer());
    else
        OpenFiles(sheets, eps);
    // A sheet loaded on the way brought boxes of its own, none of them new.
    if (!sheets.isEmpty())
        return;
    std::vector<int> added;
    for (int i = before; i < Sheet.EPSList.Count(); ++i)
        added.push_back(i);
    View->SetSelection(added);
}

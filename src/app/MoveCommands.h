#pragma once
// Moving the selected boxes with the keys and scaling a picture by a dragged corner,
// without a window. Each is one undo step; a key held down is one step.
#include "sheet/Sheet.h"
#include <vector>
#include <QCoreApplication>

class TSheetUndo;

class TMoveCommands
{
    Q_DECLARE_TR_FUNCTIONS(TMoveCommands)

public:
    TMoveCommands(TSheet &Sheet, TSheetUndo &Undo);

    // Moves the boxes Indices one arrow-key step towards Dx, Dy (each -1, 0 or 1; y
    // upwards): a grid step, with Shift 1 cm, with Alt 0.1 mm; never across an edge of
    // the paper that their common frame lies inside of. Repeat: the key is held down,
    // the step joins the one before.
    void Nudge(const std::vector<int> &Indices, int Dx, int Dy, bool Shift, bool Alt, bool Repeat);
    // The picture Index takes these factors and this origin (a corner drag ended).
    void ScaleByCorner(int Index, double XScale, double YScale, const TFPoint &Orig);

private:
    TSheet &FSheet;
    TSheetUndo &FUndo;
};

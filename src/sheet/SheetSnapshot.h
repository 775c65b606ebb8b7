#pragma once
// The document part of a sheet, copied, so that an edit can be taken back and done
// again exactly. The file name and the changed flag are no part of it.

#include "sheet/EPSBox.h"
#include "sheet/SheetTypes.h"
#include <QString>
#include <cstddef>
#include <utility>
#include <vector>

class TSheet;

// The page part: paper, footnote, rulers and grid.
struct TPageSnapshot
{
    TEPSBox FootBox{TFPoint{10.0, 10.0}};
    bool FootNote = false;
    bool PrintFoot = false;
    double FootPosX = 0.0;
    double FootPosY = 0.0;
    TPaperFormat PaperFormat = piA4;
    bool QuerFormat = false;
    TFPoint UserSize;
    TFPoint PapSize;
    TFRect URand;
    TLineal Lineal;
    int Raster = 0;
    TFPoint BoxSize;
};

struct TSheetSnapshot : TPageSnapshot
{
    std::vector<std::pair<QString, TEPSBox>> Boxes; // key and box, in list order
};

TSheetSnapshot TakeSnapshot(const TSheet &sheet);
// The same without the boxes; or a snapshot's page part alone.
TSheetSnapshot TakePageSnapshot(const TSheet &sheet);
TSheetSnapshot PageOnly(const TSheetSnapshot &s);
// The memory a snapshot holds, an estimate.
size_t SnapshotBytes(const TSheetSnapshot &s);

// Puts every part in which From and To differ back into the sheet as To holds it and
// leaves the rest alone, so that a change made outside the edit in between (the grid
// width, the footnote text of a saved sheet) survives undoing and redoing it.
void ApplySnapshotDifference(TSheet &sheet, const TSheetSnapshot &From, const TSheetSnapshot &To);

bool operator==(const TSheetSnapshot &a, const TSheetSnapshot &b);
inline bool operator!=(const TSheetSnapshot &a, const TSheetSnapshot &b) { return !(a == b); }

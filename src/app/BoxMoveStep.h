#pragma once
// The undo step of boxes moved and nothing else changed: their places before and
// after, so that a step over many boxes costs as much as they do, not a sheet's copy.

#include "app/SheetCommands.h"
#include "sheet/SheetTypes.h"
#include <vector>

class TSheet;

class TBoxMoveStep : public TSheetEdit
{
public:
    // Boxes Indices lay at From and lie where they are now.
    TBoxMoveStep(const TSheet &Sheet, std::vector<int> Indices, std::vector<TFPoint> From);

    void Undo(TSheet &Sheet) override { Put(Sheet, FFrom); }
    void Redo(TSheet &Sheet) override { Put(Sheet, FTo); }
    bool Marks() const override { return true; }
    size_t Bytes() const override;
    // A later move of the same boxes.
    bool Join(const TSheetEdit &Later) override;
    // Whether any box lies elsewhere now.
    bool Moves() const;

private:
    void Put(TSheet &Sheet, const std::vector<TFPoint> &Origins) const;

    std::vector<int> FIndices;
    std::vector<TFPoint> FFrom;
    std::vector<TFPoint> FTo;
};

#pragma once
// The undo step of boxes moved and nothing else changed: their places before and
// after, so that a step over many boxes costs as much as they do, not a sheet's copy.

#include "app/SheetCommands.h"
#include "sheet/SheetTypes.h"
#include <functional>
#include <vector>

class TSheet;

class TBoxMoveStep : public TSheetStep
{
public:
    // Boxes Indices lay at From and lie where they are now.
    TBoxMoveStep(const QString &Text, TSheet &Sheet, std::vector<int> Indices, std::vector<TFPoint> From,
                 std::function<void()> Restored);

    void undo() override;
    void redo() override;
    bool Marks() const override { return true; }
    // Whether any box lies elsewhere now.
    bool Moves() const;
    // Moves of one kind (Id) in a row: a later one of the same boxes that Joins becomes part of this.
    void SetJoin(int Id, bool Joins)
    {
        FId = Id;
        FJoins = Joins;
    }
    int id() const override { return FId; }
    bool mergeWith(const QUndoCommand *Other) override;

private:
    void Put(const std::vector<TFPoint> &Origins);

    TSheet &FSheet;
    std::vector<int> FIndices;
    std::vector<TFPoint> FFrom;
    std::vector<TFPoint> FTo;
    bool FDone = true; // pushed after the move was made: the first redo has nothing to do
    int FId = -1;
    bool FJoins = false;
    std::function<void()> FRestored;
};

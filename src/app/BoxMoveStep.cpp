#include "app/BoxMoveStep.h"
#include "sheet/Sheet.h"

TBoxMoveStep::TBoxMoveStep(const QString &Text, TSheet &Sheet, std::vector<int> Indices, std::vector<TFPoint> From,
                           std::function<void()> Restored)
    : TSheetStep(Text), FSheet(Sheet), FIndices(std::move(Indices)), FFrom(std::move(From)),
      FRestored(std::move(Restored))
{
    FFrom.resize(FIndices.size());
    FTo.reserve(FIndices.size());
    for (size_t k = 0; k < FIndices.size(); ++k) {
        const int i = FIndices[k];
        FTo.push_back(i >= 0 && i < FSheet.EPSList.Count() ? FSheet.EPSList.Boxes(i)->Orig : FFrom[k]);
    }
}

bool TBoxMoveStep::Moves() const
{
    return FFrom != FTo;
}

bool TBoxMoveStep::mergeWith(const QUndoCommand *Other)
{
    const auto *other = dynamic_cast<const TBoxMoveStep *>(Other);
    if (!other || other->FId != FId || !other->FJoins || !FDone || other->FIndices != FIndices)
        return false;
    FTo = other->FTo;
    return true;
}

void TBoxMoveStep::Put(const std::vector<TFPoint> &Origins)
{
    // Every edit of the box list is a step of its own, so the boxes are where this
    // step left them; a list shorter than that is left alone rather than read past.
    for (size_t k = 0; k < FIndices.size(); ++k) {
        const int i = FIndices[k];
        if (i >= 0 && i < FSheet.EPSList.Count())
            FSheet.EPSList.Boxes(i)->Orig = Origins[k];
    }
}

void TBoxMoveStep::undo()
{
    Put(FFrom);
    FDone = false;
    if (FRestored)
        FRestored();
}

void TBoxMoveStep::redo()
{
    if (FDone)
        return;
    Put(FTo);
    FDone = true;
    if (FRestored)
        FRestored();
}

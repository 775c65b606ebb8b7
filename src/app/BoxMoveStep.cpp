#include "app/BoxMoveStep.h"
#include "sheet/Sheet.h"

TBoxMoveStep::TBoxMoveStep(const TSheet &Sheet, std::vector<int> Indices, std::vector<TFPoint> From)
    : FIndices(std::move(Indices)), FFrom(std::move(From))
{
    FFrom.resize(FIndices.size());
    FTo.reserve(FIndices.size());
    for (size_t k = 0; k < FIndices.size(); ++k) {
        const int i = FIndices[k];
        FTo.push_back(i >= 0 && i < Sheet.EPSList.Count() ? Sheet.EPSList.Boxes(i)->Orig : FFrom[k]);
    }
}

bool TBoxMoveStep::Moves() const
{
    return FFrom != FTo;
}

size_t TBoxMoveStep::Bytes() const
{
    return sizeof(*this) + FIndices.capacity() * sizeof(int) + (FFrom.capacity() + FTo.capacity()) * sizeof(TFPoint);
}

bool TBoxMoveStep::Join(const TSheetEdit &Later)
{
    const auto *other = dynamic_cast<const TBoxMoveStep *>(&Later);
    if (!other || other->FIndices != FIndices)
        return false;
    FTo = other->FTo;
    return true;
}

void TBoxMoveStep::Put(TSheet &Sheet, const std::vector<TFPoint> &Origins) const
{
    // Every edit of the box list is a step of its own, so the boxes are where this
    // step left them; a list shorter than that is left alone rather than read past.
    for (size_t k = 0; k < FIndices.size(); ++k) {
        const int i = FIndices[k];
        if (i >= 0 && i < Sheet.EPSList.Count())
            Sheet.EPSList.Boxes(i)->Orig = Origins[k];
    }
}

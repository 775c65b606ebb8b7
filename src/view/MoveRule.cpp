#include "view/MoveRule.h"

namespace {

int RoundToStep(int V, int Step)
{
    const int Half = Step / 2;
    // Halves away from zero, the same either way, so that a move and its way back cancel.
    return V >= 0 ? (V + Half) / Step * Step : -((-V + Half) / Step * Step);
}

} // namespace

TPoint GridTravel(TPoint Travel, int MRaster)
{
    if (MRaster < 1)
        MRaster = 1;
    return TPoint{RoundToStep(Travel.X, MRaster), RoundToStep(Travel.Y, MRaster)};
}

double MovedCoordinate(double Base, int Travel, double UnitsPerCm, bool Stopped, double FramePlace)
{
    if (Stopped)
        return FramePlace;
    // No travel adds nothing: the coordinate stays as it was, to the last bit.
    return Travel == 0 ? Base : Base + Travel / UnitsPerCm;
}

/*
 * Sizes an arrow key move in centimetres and shortens it for each axis on its own, so a diagonal
 * move stopped at one edge still slides along the other.
 */
#include "sheet/ArrowStep.h"
#include <algorithm>

double ArrowStepCm(int GridMm, bool Shift, bool Alt)
{
    if (Alt)
        return 0.01;
    if (Shift)
        return 1.0;
    return (GridMm < 1 ? 1 : GridMm) / 10.0;
}

namespace {
double Kept(double Low, double High, double Delta, double Size)
{
    // With High at 20.5 on a 21 cm side, a step of 1 becomes 0.5; past the edge it becomes 0.
    if (Delta > 0.0)
        return std::min(Delta, std::max(0.0, Size - High));
    if (Delta < 0.0)
        return std::max(Delta, std::min(0.0, -Low));
    return Delta;
}
} // namespace

TFPoint KeptOnPaper(const TFRect &Bounds, const TFPoint &Delta, const TFPoint &Paper)
{
    return TFPoint{Kept(Bounds.Left, Bounds.Right, Delta.X, Paper.X), Kept(Bounds.Bottom, Bounds.Top, Delta.Y, Paper.Y)};
}

/*
 * Orders two corners into a rectangle with Top at the larger Y, the order of sides that the frame
 * tests rely on.
 */
#include "sheet/RubberBand.h"
#include "sheet/BoxGeometry.h"
#include <algorithm>

TFRect BandRect(const TFPoint &A, const TFPoint &B)
{
    return TFRect{std::min(A.X, B.X), std::max(A.Y, B.Y), std::max(A.X, B.X), std::min(A.Y, B.Y)};
}

std::vector<int> BoxesInBand(const TEPSList &List, const TFRect &Band, bool Contained)
{
    std::vector<int> found;
    for (int i = 0; i < List.Count(); ++i) {
        const TFRect f = BoxFrame(*List.Boxes(i));
        // Touching means overlap on both axes: a band from 2 to 5 takes a frame from 5 to 8.
        const bool in = Contained ? Band.Left <= f.Left && f.Right <= Band.Right && Band.Bottom <= f.Bottom && f.Top <= Band.Top
                                  : f.Left <= Band.Right && Band.Left <= f.Right && f.Bottom <= Band.Top && Band.Bottom <= f.Top;
        if (in)
            found.push_back(i);
    }
    return found;
}

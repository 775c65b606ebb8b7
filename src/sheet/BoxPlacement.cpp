/*
 * Lays boxes out in rows from left to right, tracking the top of the tallest box so that the next
 * row clears it.
 */
#include "sheet/BoxPlacement.h"
#include <algorithm>

std::vector<TFPoint> RowPlaces(const TFPoint &Start, const std::vector<TFPoint> &Sizes, double PaperWidth,
                               double Gap)
{
    std::vector<TFPoint> places;
    places.reserve(Sizes.size());
    double x = Start.X, y = Start.Y, rowTop = Start.Y;
    bool rowEmpty = true;
    for (const TFPoint &size : Sizes) {
        // A row's first box never wraps, so one wider than the paper still gets a place instead of
        // leaving an empty row.
        if (!rowEmpty && x + size.X > PaperWidth) {
            x = Start.X;
            y = rowTop + Gap;
            rowEmpty = true;
        }
        places.push_back(TFPoint{x, y});
        rowTop = rowEmpty ? y + size.Y : std::max(rowTop, y + size.Y);
        x += size.X + Gap;
        rowEmpty = false;
    }
    return places;
}

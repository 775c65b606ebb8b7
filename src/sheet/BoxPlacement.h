#pragma once
// Places for several new boxes at once, so that they do not cover each other.

#include "sheet/SheetTypes.h"
#include <vector>

// Lower-left corners (cm) for boxes of the given sizes, in rows from Start to the right,
// Gap apart; a box that would reach beyond PaperWidth begins a new row above the last.
std::vector<TFPoint> RowPlaces(const TFPoint &Start, const std::vector<TFPoint> &Sizes, double PaperWidth,
                               double Gap);

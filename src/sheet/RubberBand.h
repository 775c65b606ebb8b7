#pragma once
// Which boxes a rubber band drawn on the paper selects, by their frames on the paper
// (BoxFrame: scaled and turned pictures, turned texts).

#include "sheet/EPSList.h"
#include <vector>

// The band from two corners in either order (cm).
TFRect BandRect(const TFPoint &A, const TFPoint &B);

// Indices of the boxes, in list order, whose frame the band touches (edges
// included) or, with Contained, lies wholly inside it.
std::vector<int> BoxesInBand(const TEPSList &List, const TFRect &Band, bool Contained);

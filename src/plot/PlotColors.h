#pragma once
// The numbered colours 0 to 15 of the plot engine; a number above 15 means 15.

#include <cstdint>

#include "plot/PlotTypes.h"

extern const TColor PlotColorTable[16];

// Working copy that the engine reads; filled from PlotColorTable at program start.
extern TColor PlotColors[16];

inline TColor PlotColor(std::uint16_t Nr) { return PlotColors[Nr > 15 ? 15 : Nr]; }

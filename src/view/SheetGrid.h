#pragma once
// Grid rules of the sheet view in logical units (1/100 cm, so 10 per millimetre).

#include "plot/PlotTypes.h"

// Grid width in logical units for a width in millimetres; widths below 1 mm count as 1 mm.
int GridLogical(int RasterMm);

// Moves P onto the grid anchored at the paper's lower-left corner (PRand.Left,
// PRand.Bottom), truncating towards that corner.
TPoint SnapToGrid(TPoint P, const TRect &PRand, int MRaster);

// Distance of the grid dots: the grid width, widened by 10, 5 or 2 when it measures
// DevicePixels < 2, < 5 or < 10 pixels on screen.
int GridDotStep(int MRaster, int DevicePixels);

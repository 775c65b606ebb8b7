#pragma once
// The grid rule of a move. A box goes by the distance the pointer travelled
// since it was picked up; with the grid on, that distance is rounded to whole
// grid steps in each direction. So a box picked up and put down without a move
// stays where it was, exactly, and a move along one direction keeps the other
// coordinate, wherever the box stood on the grid.

#include "plot/PlotTypes.h"

// Travel (logical units) rounded per direction to the nearest multiple of
// MRaster, halves away from zero; widths below 1 count as 1.
TPoint GridTravel(TPoint Travel, int MRaster);

// One coordinate of the box after the move (cm): Base, where it was, moved by
// the frame's Travel (logical units, UnitsPerCm to the centimetre). Where the
// paper's edge stopped the frame (Stopped) the box goes where the frame is,
// FramePlace (cm), so that its edge lies on the paper's edge.
double MovedCoordinate(double Base, int Travel, double UnitsPerCm, bool Stopped, double FramePlace);

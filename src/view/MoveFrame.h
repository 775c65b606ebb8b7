#pragma once
// The move frame: FramePos-style rectangle (Left, Bottom = lower-left corner; Right =
// width, Top = height; logical units).

#include "plot/PlotTypes.h"

// Paper edges in logical units.
struct TPaperEdges
{
    int L = 0, R = 0, B = 0, T = 0;
};

// Pushes the frame onto the paper. A frame larger than the paper keeps its right or
// top edge on the paper's edge.
void ClampFrame(TRect &Frame, const TPaperEdges &Paper);

// The frame as corners (Left, Top, Right, Bottom) in logical units.
TRect FrameCorners(const TRect &Frame);

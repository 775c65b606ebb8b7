#pragma once
// A picture scaled by dragging a corner of its frame: the opposite corner stays
// where it is.

#include "sheet/EPSBox.h"

enum TBoxCorner { bcBottomLeft, bcBottomRight, bcTopLeft, bcTopRight };

// No side of a dragged picture gets smaller than this (cm).
constexpr double MinDraggedSide = 0.1;

// Start (the picture as it was when the drag began) with its Corner dragged to Pointer
// (cm): scaled through SizeBox, the aspect ratio kept unless Free, and placed so that
// the opposite corner stays. With GridCm above 0 the corner travels whole grid steps
// from where it was (kept aspect: along the side that leads). Other boxes come back as
// they were.
TEPSBox CornerDraggedBox(const TEPSBox &Start, TBoxCorner Corner, const TFPoint &Pointer, bool Free, double GridCm);

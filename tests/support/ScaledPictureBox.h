#pragma once
// The picture the geometry tests turn and scale: 4 x 2 cm natural size, placed at
// (5, 7), its bounding box starting at (1, 3) in its own coordinates.
#include "sheet/EPSBox.h"

inline TEPSBox ScaledPictureBox(double sx, double sy, int rotation)
{
    TEPSBox box(TFPoint{4.0, 2.0});
    box.BoxTyp = btBoundingBox;
    box.Orig = TFPoint{5.0, 7.0};
    box.Offs = TFPoint{1.0, 3.0};
    box.XScale = sx;
    box.YScale = sy;
    box.Rotation = rotation;
    return box;
}

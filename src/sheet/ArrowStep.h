#pragma once
// Moving the selection with the arrow keys.

#include "sheet/SheetTypes.h"

// The distance (cm) one press moves it: a grid step of GridMm millimetres, with Shift
// 1 cm, with Alt 0.1 mm (Alt before Shift: the finer one).
double ArrowStepCm(int GridMm, bool Shift, bool Alt);

// Delta, shortened so that Bounds (the selection's frame) does not cross an edge of a
// Paper of width x height that it lies inside of; a selection already beyond an edge
// is not pushed further out, and may always come back.
TFPoint KeptOnPaper(const TFRect &Bounds, const TFPoint &Delta, const TFPoint &Paper);

#pragma once
// Texts of the sheet view for the status bar and the box labels.

#include <QString>

#include "sheet/SheetTypes.h"

// " x cm / y cm" with one decimal and the locale's separator.
QString PositionText(double x, double y);

// "BBox:" width "x" height, one decimal each, the locale's separator.
QString BoxSizeText(const TFPoint &Size);

// A picture's size while a corner is dragged: "Größe: " width " x " height " cm", two decimals.
QString DragSizeText(const TFPoint &Size);

// The status bar's word on the selection: "N Boxen ausgewählt" (one: "1 Box ausgewählt")
// and the size of their common frame; empty without a selection.
QString SelectionText(int Count, const TFPoint &Size);

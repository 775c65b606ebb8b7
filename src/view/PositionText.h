#pragma once
// Texts of the sheet view for the status bar and the box labels.

#include <QString>

#include "sheet/SheetTypes.h"

// " x cm / y cm" with one decimal and the locale's separator.
QString PositionText(double x, double y);

// "BBox:" width "x" height, one decimal each, the locale's separator.
QString BoxSizeText(const TFPoint &Size);

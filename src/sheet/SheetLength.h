#pragma once
#include "util/FloatPoint.h"
#include <QString>

// Lengths of the sheet (centimetres) as the sheet file keeps them: to a
// micrometre. The job places everything from these values, so a sheet prints
// the same before it is saved and after it is read back.
double StoredLength(double cm);
inline TFPoint StoredPoint(const TFPoint &p) { return TFPoint{StoredLength(p.X), StoredLength(p.Y)}; }

// The text the sheet file stores: four decimals and the locale's separator
// ("2.0000", "-0.0353"; "2,0000" under a German locale).
QString StoredLengthText(double cm);

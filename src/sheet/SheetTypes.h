#pragma once
// Value types of the sheet: positions and sizes in centimetres from the lower-left
// corner of the sheet, y upwards.

#include "util/FloatPoint.h"
#include <cmath>

// Points per centimetre wherever a size in points meets one in centimetres.
constexpr double PointsPerCm = 28.35;

// A length in centimetres in whole points, halves to even: the job's bounding boxes,
// which the view's pictures share. In extended precision, so that 30 cm (850.5
// points) is a true half.
inline long double WholePoints(double cm)
{
    return std::nearbyint(static_cast<long double>(cm) * 28.35L);
}

// Positions and sizes beyond this many centimetres (or not finite) are damaged
// values of a file: no sheet is that large, and the job could not print them.
constexpr double MaxSheetCm = 10000.0;

// value when it can be a sheet value, else Default.
inline double SheetValueOr(double value, double Default)
{
    return value >= -MaxSheetCm && value <= MaxSheetCm ? value : Default;
}

enum TBoxTyp { btDefault = 0, btBoundingBox = 1, btText = 2 };

enum TPaperFormat { piUser = 0, piA4 = 1, piA3 = 2, piA2 = 3, piA1 = 4, piA0 = 5 };

// Ruler values of the view.
struct TLineal
{
    double Schrift = 0.0; // label text height
    double Abstand = 0.0; // distance of the labels
    double Grob = 0.0;    // length of coarse ticks
    double Fein = 0.0;    // length of fine ticks
    double Skala = 0.0;   // ruler step, source of the default grid width
};

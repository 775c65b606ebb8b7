#pragma once
// The rules of a picture's size fields: width and height on the paper in cm
// and in per cent of the picture's natural size (turned as the box is), and a
// lock that keeps the ratio of width to height while one of them is typed.

#include "sheet/SheetTypes.h"
#include <QString>

class TEPSBox;

// A picture's size at 100 % as it lies on the paper (turned as the box is), cm.
TFPoint NaturalPlacedSize(const TEPSBox &Box);

enum TSizeField { sfWidthCm, sfHeightCm, sfWidthPercent, sfHeightPercent };

struct TSizeFields
{
    double WidthCm = 0;
    double HeightCm = 0;
    double WidthPercent = 100;
    double HeightPercent = 100;
};

// The fields for a size in cm; Natural: the picture's size at 100 % (cm, as it lies).
TSizeFields SizeFieldsForCm(const TFPoint &Natural, double WidthCm, double HeightCm);

// The fields after Field was set to Value: the same side's other unit follows,
// and with Lock the other side too, in the ratio the fields had before. A value
// of 0 or less, or a side of no size, changes nothing but the field itself.
TSizeFields SizeFieldsAfterEdit(const TSizeFields &Before, const TFPoint &Natural, TSizeField Field, double Value,
                                bool Lock);

// Why the size cannot be taken (a factor beyond what a box keeps), or empty.
QString SizeFieldsProblem(const TSizeFields &Fields);

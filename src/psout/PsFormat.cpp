/*
 * Formats numbers for the job's text and rounds centimetres to whole bounding box points.
 */
#include "psout/PsFormat.h"
#include "sheet/SheetTypes.h"
#include <cmath>

QString F3(double value) { return FixedText(3, 1, value).ToString(); }

QString F4(double value) { return F4Text(value).ToString(); }

TNumberText F4Text(double value) { return FixedText(4, 1, value); }

QString FPlace(double value) { return FPlaceText(value).ToString(); }

TNumberText FPlaceText(double value)
{
    if (!std::isfinite(value))
        return TNumberText("0.0");
    TNumberText text = DecimalText(value, 4);
    // "2.0000" loses three zeros and stops at "2.0", where the point precedes the last digit.
    while (text.back() == '0' && text.data()[text.size() - 2] != '.')
        text.Chop(1);
    // A tiny negative such as -0.00001 rounds to "-0.0000" and arrives here as "-0.0".
    if (text == "-0.0")
        return TNumberText("0.0");
    return text;
}

long long BoundingBoxValue(double cm)
{
    return std::llrint(WholePoints(cm));
}

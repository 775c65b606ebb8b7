#pragma once
#include "sheet/SheetTypes.h"
#include <QString>

// Width and height in portrait orientation; the user size for piUser and for
// values outside the A formats.
TFPoint PaperFormatSize(int format, const TFPoint &userSize);

// Short name for the status bar: "var." for the user size, "A4" ... "A0";
// values outside 0..5 are shown as the user size they are treated as.
QString PaperShortName(int format);

// A stored format number as the enumeration; a number outside 0..5 is damaged
// and takes the reader's default.
inline TPaperFormat ToPaperFormat(int value, TPaperFormat Default)
{
    return value >= piUser && value <= piA0 ? static_cast<TPaperFormat>(value) : Default;
}

// A stored box kind; outside 0..2 the default kind.
inline TBoxTyp ToBoxTyp(int value) { return value >= btDefault && value <= btText ? static_cast<TBoxTyp>(value) : btDefault; }

// The user size as the sheet shows it: width and height swapped in landscape. The
// same swap turns a shown size back into the upright user size.
inline TFPoint UserSizeShown(const TFPoint &userSize, bool landscape)
{
    return landscape ? TFPoint{userSize.Y, userSize.X} : userSize;
}

#include "psout/PsFormat.h"
#include "util/NumberUtils.h"
#include <cmath>

QString F3(double value) { return FormatFixed(3, 1, QLatin1Char('.'), value); }

QString F4(double value) { return FormatFixed(4, 1, QLatin1Char('.'), value); }

long long BoundingBoxValue(double cm)
{
    // In extended precision, so that 30 cm (850.5 points) is a true half.
    return std::llrint(static_cast<long double>(cm) * 28.35L);
}

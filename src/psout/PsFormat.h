#pragma once
#include "util/NumberText.h"
#include <QString>

// Numbers in the job: fixed point with one decimal and the point as separator,
// rounded to 3 (F3) or 4 (F4) significant digits.
QString F3(double value);
QString F4(double value);
TNumberText F4Text(double value); // F4's text without a QString, as the writers take it

// Centimetres where an EPS file is placed: to a micrometre, trailing zeros
// dropped down to one decimal (2.0, 1.9894); one decimal alone would move a
// picture by up to half a millimetre from where it was placed.
QString FPlace(double value);
TNumberText FPlaceText(double value); // the same without a QString

// Centimetres as a %%BoundingBox value: whole points, halves to even.
long long BoundingBoxValue(double cm);

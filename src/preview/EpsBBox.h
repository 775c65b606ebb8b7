#pragma once
// The bounding box of an EPS box in whole points, as the probe read it and the job uses it.

#include <QSize>

class TEPSBox;

struct TEpsBBox
{
    int Llx = 0, Lly = 0, Urx = 0, Ury = 0;
    int Width() const { return Urx - Llx; }
    int Height() const { return Ury - Lly; }
    bool IsEmpty() const { return Width() <= 0 || Height() <= 0; }
};

bool operator==(const TEpsBBox &a, const TEpsBBox &b);

// Offs and Offs + Size of the box back in points, halves to even.
TEpsBBox BoxBBox(const TEPSBox &Box);

// Pictures are never rendered larger than this on their long side.
constexpr int MaxPictureSide = 4096;

// The pixel size to render for a box that covers Device pixels on the screen: the
// same, scaled down proportionally to MaxPictureSide, at least 1 x 1.
QSize PictureSize(QSize Device);

// A picture of Have pixels may stand for one of Wanted pixels without a new render:
// not smaller than a third less than wanted (enlarged by at most 1.5), and not larger
// than wanted (a larger one is scaled down, and the fitting one is rendered).
bool PictureFits(QSize Have, QSize Wanted);

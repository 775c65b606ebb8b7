/*
 * Turns an EPS box into whole points, picks the pixel size to render for a screen size, and
 * decides whether a picture at hand can stand for it.
 */
#include "preview/EpsBBox.h"

#include <algorithm>
#include <cmath>

#include "sheet/EPSBox.h"
#include "sheet/SheetTypes.h"

bool operator==(const TEpsBBox &a, const TEpsBBox &b)
{
    return a.Llx == b.Llx && a.Lly == b.Lly && a.Urx == b.Urx && a.Ury == b.Ury;
}

namespace {

int Points(double cm)
{
    const long double v = WholePoints(cm);
    // Out of int's range the cast would be undefined, so such values, and NaN, become 0.
    return std::fabs(static_cast<double>(v)) < 2e9 ? static_cast<int>(v) : 0;
}

} // namespace

TEpsBBox BoxBBox(const TEPSBox &Box)
{
    TEpsBBox b;
    b.Llx = Points(Box.Offs.X);
    b.Lly = Points(Box.Offs.Y);
    b.Urx = Points(Box.Offs.X + Box.Size.X);
    b.Ury = Points(Box.Offs.Y + Box.Size.Y);
    return b;
}

QSize PictureSize(QSize Device)
{
    int w = std::max(1, Device.width()), h = std::max(1, Device.height());
    const int side = std::max(w, h);
    if (side > MaxPictureSide) {
        const double f = double(MaxPictureSide) / side;
        w = std::clamp(int(std::lround(w * f)), 1, MaxPictureSide);
        // 10000 x 1 gives f = 0.4096: the short side rounds to 0 and is clamped to 1.
        h = std::clamp(int(std::lround(h * f)), 1, MaxPictureSide);
    }
    return QSize(w, h);
}

bool PictureFits(QSize Have, QSize Wanted)
{
    if (Have.isEmpty())
        return false;
    const int have = std::max(Have.width(), Have.height());
    const int wanted = std::max(Wanted.width(), Wanted.height());
    // A long side of 1000 serves 1000 to 1500.
    return have <= wanted && wanted <= 1.5 * have;
}

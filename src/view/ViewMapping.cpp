/*
 * Turns the size of the paint area and a zoom divisor into the factors of the screen mapping.
 * FitFactors shrinks one direction so that the plot field keeps its shape, ViewZoom multiplies
 * those factors by the zoom, and ScrollToShow inverts the mapping to get scroll positions. No
 * state is kept between calls.
 */
#include "view/ViewMapping.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

TFPoint FitFactors(int W, int H, double XYRatio)
{
    if (W < MinViewSize)
        W = MinViewSize;
    if (H < MinViewSize)
        H = MinViewSize;
    const double a = double(W) / double(H);
    // The negated comparison catches NaN as well as zero and negative ratios. In 800 x 400 pixels
    // a is 2, so a ratio of 1.5 gives 0.75 across and 1 up.
    if (!(XYRatio > 0.0) || !std::isfinite(XYRatio))
        return TFPoint{1.0, 1.0};
    if (XYRatio > a)
        return TFPoint{1.0, a / XYRatio};
    return TFPoint{XYRatio / a, 1.0};
}

TFPoint ViewZoom(const TFPoint &GScale, double ScaleFak)
{
    if (!(ScaleFak > 0.0))
        ScaleFak = FitScaleFak;
    return TFPoint{GScale.X * FitScaleFak / ScaleFak, GScale.Y * FitScaleFak / ScaleFak};
}

namespace {

// Snaps a value that lies within rounding noise of 64 * sqrt(2)^k onto it, so that
// repeated steps do not drift past the limits.
double OnZoomStep(double v)
{
    const double k = std::round(2.0 * std::log2(v / FitScaleFak));
    const int ik = int(k);
    // Rounds down for negative steps too, so that the remainder is 0 or 1: step -3 gives half -2,
    // hence 16 * sqrt(2), about 22.63.
    const int half = ik >= 0 ? ik / 2 : -((1 - ik) / 2);
    double step = std::ldexp(FitScaleFak, half);
    if (ik - 2 * half != 0)
        step *= M_SQRT2;
    return std::fabs(v - step) <= 1e-9 * step ? step : v;
}

} // namespace

double ZoomInScaleFak(double ScaleFak)
{
    if (!(ScaleFak > MinScaleFak))
        return ScaleFak;
    return OnZoomStep(ScaleFak / M_SQRT2);
}

double ZoomOutScaleFak(double ScaleFak)
{
    if (!(ScaleFak < MaxScaleFak))
        return ScaleFak;
    return OnZoomStep(ScaleFak * M_SQRT2);
}

TFPoint ScrollToShow(const TRect &WindField, TPoint WinSize, const TFPoint &Zoom, TPoint L, TPoint P,
                     const TFPoint &Current)
{
    // The inverse of the screen mapping: the window origin that maps L to P, as a share
    // of the hidden length.
    TFPoint r = Current;
    const double zx = Zoom.X > 0 ? Zoom.X : 1.0;
    const double zy = Zoom.Y > 0 ? Zoom.Y : 1.0;
    const int dx = WindField.Right - WindField.Left;
    const int dy = WindField.Bottom - WindField.Top;
    const double c = std::nearbyint(dx / zx);
    const double ey = std::nearbyint(dy / zy);
    const double sx = c < dx ? dx - c : 0.0;
    // With Top above Bottom, dy, ey and sy are negative, and dividing e by sy gives a positive
    // share. For a field from 1000 down to 0 at zoom 2, sy is -500; showing 600 at mid-height
    // makes e -150, thus 30 per cent.
    const double sy = ey > dy ? dy - ey : 0.0;
    if (sx != 0.0 && WinSize.X > 0) {
        const double d = L.X - double(P.X) * c / WinSize.X - WindField.Left;
        r.X = std::clamp(100.0 * d / sx, 0.0, 100.0);
    }
    if (sy != 0.0 && WinSize.Y > 0) {
        const double e = L.Y - double(P.Y) * ey / WinSize.Y - WindField.Top;
        r.Y = std::clamp(100.0 * e / sy, 0.0, 100.0);
    }
    return r;
}

double LabelScale(double ScaleFak)
{
    return ScaleFak > 0.0 ? ScaleFak / FitScaleFak : 1.0;
}

QString ZoomText(double ScaleFak)
{
    const double percent = ScaleFak > 0.0 ? FitScaleFak / ScaleFak * 100.0 : 100.0;
    return QCoreApplication::translate("ViewMapping", "Zoom %1 %").arg(std::lround(percent));
}

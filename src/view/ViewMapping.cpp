#include "view/ViewMapping.h"

#include <cmath>

TFPoint FitFactors(int W, int H, double XYRatio)
{
    if (W < MinViewSize)
        W = MinViewSize;
    if (H < MinViewSize)
        H = MinViewSize;
    const double a = double(W) / double(H);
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

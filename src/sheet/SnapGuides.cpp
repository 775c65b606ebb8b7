#include "sheet/SnapGuides.h"
#include <algorithm>
#include <cmath>

TSnapTargets::TSnapTargets(const std::vector<TFRect> &Frames, const TFPoint &Paper)
{
    FX.reserve(Frames.size() * 3 + 1);
    FY.reserve(Frames.size() * 3 + 1);
    for (const TFRect &f : Frames) {
        for (const double x : {f.Left, (f.Left + f.Right) / 2.0, f.Right})
            FX.push_back(TLine{x, f.Bottom, f.Top});
        for (const double y : {f.Bottom, (f.Bottom + f.Top) / 2.0, f.Top})
            FY.push_back(TLine{y, f.Left, f.Right});
    }
    FX.push_back(TLine{Paper.X / 2.0, 0.0, Paper.Y});
    FY.push_back(TLine{Paper.Y / 2.0, 0.0, Paper.X});
    Sort(FX);
    Sort(FY);
}

void TSnapTargets::Sort(std::vector<TLine> &Lines)
{
    std::sort(Lines.begin(), Lines.end(), [](const TLine &a, const TLine &b) { return a.At < b.At; });
}

bool TSnapTargets::Nearest(const std::vector<TLine> &Lines, const double (&Values)[3], double Tolerance,
                           double &Offset)
{
    bool found = false;
    double best = Tolerance;
    for (const double v : Values) {
        auto it = std::lower_bound(Lines.begin(), Lines.end(), v - Tolerance,
                                   [](const TLine &l, double x) { return l.At < x; });
        for (; it != Lines.end() && it->At <= v + Tolerance; ++it) {
            const double d = std::abs(it->At - v);
            if (d <= best && (!found || d < best)) {
                best = d;
                Offset = it->At - v;
                found = true;
            }
        }
    }
    return found;
}

void TSnapTargets::Guides(const std::vector<TLine> &Lines, const double (&Values)[3], bool Vertical, double Low,
                          double High, std::vector<TSnapGuide> &Out)
{
    // The moved frame's values are sums of the snapped offset: equal to a line's within
    // rounding, not always to the last bit.
    const double eps = 1e-9;
    for (const double v : Values) {
        auto it = std::lower_bound(Lines.begin(), Lines.end(), v - eps,
                                   [](const TLine &l, double x) { return l.At < x; });
        if (it == Lines.end() || it->At > v + eps)
            continue;
        TSnapGuide g{Vertical, it->At, Low, High};
        for (; it != Lines.end() && it->At <= v + eps; ++it) {
            g.Low = std::min(g.Low, it->Low);
            g.High = std::max(g.High, it->High);
        }
        const bool twice = std::any_of(Out.begin(), Out.end(), [&g](const TSnapGuide &o) {
            return o.Vertical == g.Vertical && o.At == g.At;
        });
        if (!twice)
            Out.push_back(g);
    }
}

TSnapResult TSnapTargets::Snap(const TFRect &Moved, double Tolerance) const
{
    TSnapResult r;
    const double xs[3] = {Moved.Left, (Moved.Left + Moved.Right) / 2.0, Moved.Right};
    const double ys[3] = {Moved.Bottom, (Moved.Bottom + Moved.Top) / 2.0, Moved.Top};
    r.SnappedX = Nearest(FX, xs, Tolerance, r.Offset.X);
    r.SnappedY = Nearest(FY, ys, Tolerance, r.Offset.Y);
    const TFRect at{Moved.Left + r.Offset.X, Moved.Top + r.Offset.Y, Moved.Right + r.Offset.X,
                    Moved.Bottom + r.Offset.Y};
    if (r.SnappedX) {
        const double v[3] = {at.Left, (at.Left + at.Right) / 2.0, at.Right};
        Guides(FX, v, true, at.Bottom, at.Top, r.Guides);
    }
    if (r.SnappedY) {
        const double v[3] = {at.Bottom, (at.Bottom + at.Top) / 2.0, at.Top};
        Guides(FY, v, false, at.Left, at.Right, r.Guides);
    }
    return r;
}

/*
 * Finds the small shift that brings a moved frame onto an edge or centre line of the resting boxes
 * or the paper. The constructor collects the resting lines and SetMoving the moving ones; Snap,
 * which changes neither, adds the current place to the moving lines, lets Nearest choose a shift
 * for each direction and then has Guides gather the lines that are hit. Nearest and Guides search
 * the resting lines by halving, so FX and FY must stay sorted, which Merged sees to.
 */
#include "sheet/SnapGuides.h"
#include <algorithm>
#include <cmath>

namespace {
// The moved values are sums of the snapped offset: equal to a line's within rounding,
// not always to the last bit.
constexpr double SameAt = 1e-9;
} // namespace

TSnapTargets::TSnapTargets(const std::vector<TFRect> &Frames, const TFPoint &Paper)
{
    FX.reserve(Frames.size() * 3 + 1);
    FY.reserve(Frames.size() * 3 + 1);
    for (const TFRect &f : Frames) {
        // A frame from 2 to 6 in x gives vertical lines at 2, 4 and 6, each as long as the frame
        // is high.
        for (const double x : {f.Left, (f.Left + f.Right) / 2.0, f.Right})
            FX.push_back(TLine{x, f.Bottom, f.Top});
        for (const double y : {f.Bottom, (f.Bottom + f.Top) / 2.0, f.Top})
            FY.push_back(TLine{y, f.Left, f.Right});
    }
    FX.push_back(TLine{Paper.X / 2.0, 0.0, Paper.Y});
    FY.push_back(TLine{Paper.Y / 2.0, 0.0, Paper.X});
    // Boxes in rows and columns share their lines: each place once.
    FX = Merged(std::move(FX));
    FY = Merged(std::move(FY));
}

void TSnapTargets::SetMoving(const std::vector<TFRect> &Frames)
{
    FMovingX.clear();
    FMovingY.clear();
    // The lists are empty by now, which tells Snap to use the edges and centre of the frame it is
    // given.
    if (Frames.empty())
        return;
    // y runs upwards, so the common frame takes the largest Top and the smallest Bottom.
    TFRect common = Frames.front();
    for (const TFRect &f : Frames)
        common = TFRect{std::min(common.Left, f.Left), std::max(common.Top, f.Top), std::max(common.Right, f.Right),
                        std::min(common.Bottom, f.Bottom)};
    std::vector<TLine> xs, ys;
    xs.reserve(Frames.size() * 3 + 3);
    ys.reserve(Frames.size() * 3 + 3);
    // Each box's edges and centre, and the common frame's: a group centres on a line too.
    auto add = [&](const TFRect &f) {
        // Places relative to the common corner hold for the whole move. A box at Left 5 in a
        // common frame starting at 3 is kept as 2; with the frame at 10 its edge is looked for at
        // 12.
        const double bottom = f.Bottom - common.Bottom, top = f.Top - common.Bottom;
        const double left = f.Left - common.Left, right = f.Right - common.Left;
        for (const double x : {left, (left + right) / 2.0, right})
            xs.push_back(TLine{x, bottom, top});
        for (const double y : {bottom, (bottom + top) / 2.0, top})
            ys.push_back(TLine{y, left, right});
    };
    for (const TFRect &f : Frames)
        add(f);
    add(common);
    // A grid of boxes has few distinct edges: each is looked up once per pointer step.
    FMovingX = Merged(std::move(xs));
    FMovingY = Merged(std::move(ys));
}

void TSnapTargets::Sort(std::vector<TLine> &Lines)
{
    std::sort(Lines.begin(), Lines.end(), [](const TLine &a, const TLine &b) { return a.At < b.At; });
}

std::vector<TSnapTargets::TLine> TSnapTargets::Merged(std::vector<TLine> Lines)
{
    Sort(Lines);
    std::vector<TLine> out;
    for (const TLine &l : Lines) {
        // Sorting makes equal places neighbours, so a look at the last kept line is enough.
        // Extents 0 to 3 and 5 to 8 become 0 to 8, the gap included.
        if (!out.empty() && out.back().At == l.At) {
            out.back().Low = std::min(out.back().Low, l.Low);
            out.back().High = std::max(out.back().High, l.High);
        } else {
            out.push_back(l);
        }
    }
    return out;
}

bool TSnapTargets::Nearest(const std::vector<TLine> &Lines, const std::vector<TLine> &Moving, double Shift,
                           double Tolerance, double &Offset)
{
    bool found = false;
    // Also the search radius, which shrinks with each hit. With Tolerance 0.5, a moving line at
    // 4.7 and targets at 4 and 5, the search starts at 4.2, finds 5 and sets Offset to 0.3.
    double best = Tolerance;
    for (const TLine &m : Moving) {
        const double v = Shift + m.At;
        auto it = std::lower_bound(Lines.begin(), Lines.end(), v - best,
                                   [](const TLine &l, double x) { return l.At < x; });
        for (; it != Lines.end() && it->At <= v + best; ++it) {
            const double d = std::abs(it->At - v);
            // The first hit may lie right at the tolerance; after it a distance has to be strictly
            // smaller. On a tie the earlier moving line wins, and for one moving line the lower
            // target.
            if (d <= best && (!found || d < best)) {
                best = d;
                Offset = it->At - v;
                found = true;
            }
        }
    }
    return found;
}

void TSnapTargets::Guides(const std::vector<TLine> &Lines, const std::vector<TLine> &Moving, double Shift,
                          double AcrossShift, bool Vertical, std::vector<TSnapGuide> &Out)
{
    // Out may already hold the vertical guides; without this mark a horizontal guide with the same
    // At could be merged into one of them.
    const size_t first = Out.size();
    for (const TLine &m : Moving) {
        const double v = Shift + m.At;
        auto it = std::lower_bound(Lines.begin(), Lines.end(), v - SameAt,
                                   [](const TLine &l, double x) { return l.At < x; });
        if (it == Lines.end() || it->At > v + SameAt)
            continue;
        // At is the target's own place, not v, so moving lines that differ by rounding but meet
        // the same target compare equal below.
        TSnapGuide g{Vertical, it->At, AcrossShift + m.Low, AcrossShift + m.High};
        for (; it != Lines.end() && it->At <= v + SameAt; ++it) {
            g.Low = std::min(g.Low, it->Low);
            g.High = std::max(g.High, it->High);
        }
        // Moving lies sorted: two of its lines on one guide follow each other.
        if (Out.size() > first && Out.back().At == g.At) {
            Out.back().Low = std::min(Out.back().Low, g.Low);
            Out.back().High = std::max(Out.back().High, g.High);
        } else {
            Out.push_back(g);
        }
    }
}

TSnapResult TSnapTargets::Snap(const TFRect &Moved, double Tolerance) const
{
    TSnapResult r;
    // Without the moving boxes' frames, the frame's own edges and centre.
    const double w = Moved.Right - Moved.Left, h = Moved.Top - Moved.Bottom;
    const std::vector<TLine> ownX{{0.0, 0.0, h}, {w / 2.0, 0.0, h}, {w, 0.0, h}};
    const std::vector<TLine> ownY{{0.0, 0.0, w}, {h / 2.0, 0.0, w}, {h, 0.0, w}};
    const std::vector<TLine> &xs = FMovingX.empty() ? ownX : FMovingX;
    const std::vector<TLine> &ys = FMovingY.empty() ? ownY : FMovingY;
    r.SnappedX = Nearest(FX, xs, Moved.Left, Tolerance, r.Offset.X);
    r.SnappedY = Nearest(FY, ys, Moved.Bottom, Tolerance, r.Offset.Y);
    // Guides need both shifts: a vertical guide's ends move with the vertical snap as well.
    const double left = Moved.Left + r.Offset.X, bottom = Moved.Bottom + r.Offset.Y;
    if (r.SnappedX)
        Guides(FX, xs, left, bottom, true, r.Guides);
    if (r.SnappedY)
        Guides(FY, ys, bottom, left, false, r.Guides);
    return r;
}

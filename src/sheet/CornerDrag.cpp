/*
 * Computes the box of a picture while a corner of its frame is dragged. Everything is measured
 * from the start frame and no state is kept, so rounding does not add up as long as the caller
 * passes the same Start. The new sides go through SizeBox first; the origin follows from the
 * resulting size.
 */
#include "sheet/CornerDrag.h"
#include "sheet/BoxGeometry.h"
#include <algorithm>
#include <cmath>

static TFPoint CornerPoint(const TFRect &Frame, TBoxCorner Corner)
{
    switch (Corner) {
    case bcBottomLeft:
        return TFPoint{Frame.Left, Frame.Bottom};
    case bcBottomRight:
        return TFPoint{Frame.Right, Frame.Bottom};
    case bcTopLeft:
        return TFPoint{Frame.Left, Frame.Top};
    case bcTopRight:
    default:
        return TFPoint{Frame.Right, Frame.Top};
    }
}

static TBoxCorner OppositeCorner(TBoxCorner Corner)
{
    switch (Corner) {
    case bcBottomLeft:
        return bcTopRight;
    case bcBottomRight:
        return bcTopLeft;
    case bcTopLeft:
        return bcBottomRight;
    case bcTopRight:
    default:
        return bcBottomLeft;
    }
}

namespace {
// Halves away from zero, as a move's travel is rounded.
double OnGrid(double Travel, double Grid) { return Grid > 0.0 ? std::round(Travel / Grid) * Grid : Travel; }
} // namespace

TEPSBox CornerDraggedBox(const TEPSBox &Start, TBoxCorner Corner, const TFPoint &Pointer, bool Free, double GridCm)
{
    TEPSBox box(Start.Size);
    box.Assign(Start);
    const TFRect frame = BoxFrame(Start);
    const double w0 = frame.Right - frame.Left, h0 = frame.Top - frame.Bottom;
    // The sides are divisors further down, so an empty frame returns unchanged; the negated
    // comparisons catch NaN too.
    if (!IsPictureBox(Start) || !(w0 > 0.0) || !(h0 > 0.0) || !std::isfinite(Pointer.X) || !std::isfinite(Pointer.Y))
        return box;
    const TFPoint anchor = CornerPoint(frame, OppositeCorner(Corner));
    const TFPoint corner = CornerPoint(frame, Corner);
    // +1 where the dragged corner lies right of (above) the one that stays.
    const double sx = corner.X > anchor.X ? 1.0 : -1.0, sy = corner.Y > anchor.Y ? 1.0 : -1.0;
    // The sides' growth as the pointer wants it.
    double dw = (Pointer.X - corner.X) * sx, dh = (Pointer.Y - corner.Y) * sy;
    double w, h;
    if (Free) {
        w = w0 + OnGrid(dw, GridCm);
        h = h0 + OnGrid(dh, GridCm);
        w = std::max(w, MinDraggedSide);
        h = std::max(h, MinDraggedSide);
    } else {
        // The side that grows the more (shrinks the less) leads; the other follows it.
        const bool alongWidth = (w0 + dw) / w0 >= (h0 + dh) / h0;
        // Only the leading side snaps: 4 by 2 cm pulled by 1.3 and 0.2 at grid 0.5 compares 1.325
        // with 1.1, so the width becomes 5.5 and the height, at f = 1.375, 2.75.
        double f = alongWidth ? (w0 + OnGrid(dw, GridCm)) / w0 : (h0 + OnGrid(dh, GridCm)) / h0;
        // The shorter side sets the floor: at 4 by 2 cm f stays at 0.05 or above, giving 0.2 by
        // 0.1.
        f = std::max(f, std::max(MinDraggedSide / w0, MinDraggedSide / h0));
        w = w0 * f;
        h = h0 * f;
    }
    SizeBox(box, w, h);
    const TFPoint placed = PlacedSize(box);
    // Orig is the lower left, so the size is subtracted where the anchor is the right or top edge.
    box.Orig = TFPoint{sx > 0 ? anchor.X : anchor.X - placed.X, sy > 0 ? anchor.Y : anchor.Y - placed.Y};
    return box;
}

#pragma once
// Snapping of moved boxes to the edges and centres of other boxes and to the paper's
// centre lines. The lines to snap to, and the edges and centres of the boxes that move,
// are gathered and sorted once when a move starts; each step of the pointer then asks
// for the nearest pair within a tolerance, a binary search per distinct moved edge.

#include "sheet/SheetTypes.h"
#include <vector>

// A guide line: vertical (at x = At, from Low to High in y) or horizontal (at
// y = At, from Low to High in x); cm on the paper.
struct TSnapGuide
{
    bool Vertical = true;
    double At = 0.0;
    double Low = 0.0;
    double High = 0.0;
};

struct TSnapResult
{
    // What to add to the frame's place; only the snapped directions carry one.
    TFPoint Offset;
    bool SnappedX = false;
    bool SnappedY = false;
    // The lines the frame now lies on, to be drawn while it moves.
    std::vector<TSnapGuide> Guides;
};

class TSnapTargets
{
public:
    // The edges and centres of Frames (those of the boxes that stay) and the centre
    // lines of a paper of Paper width x height.
    TSnapTargets(const std::vector<TFRect> &Frames, const TFPoint &Paper);

    // The frames of the boxes that move together, as they lie at the start; Snap is
    // then given their common frame. Without them the common frame alone snaps.
    void SetMoving(const std::vector<TFRect> &Frames);

    // Moved is the moving boxes' common frame where the pointer would put it;
    // Tolerance in cm. Per direction the nearest of the left edges, centres and right
    // edges (bottom, centre, top) of each moving box and of the common frame to a line
    // within Tolerance snaps onto it.
    TSnapResult Snap(const TFRect &Moved, double Tolerance) const;

private:
    struct TLine
    {
        double At;
        double Low, High; // extent across, for the guide
    };
    static void Sort(std::vector<TLine> &Lines);
    // Each place once, sorted, with the extents of all lines there.
    static std::vector<TLine> Merged(std::vector<TLine> Lines);
    // The line nearest to any of Moving (moved by Shift) within Tolerance: its distance
    // added to that one.
    static bool Nearest(const std::vector<TLine> &Lines, const std::vector<TLine> &Moving, double Shift,
                        double Tolerance, double &Offset);
    // The guides of every line that one of Moving (moved by Shift, across by
    // AcrossShift) lies on, spanning that one too.
    static void Guides(const std::vector<TLine> &Lines, const std::vector<TLine> &Moving, double Shift,
                       double AcrossShift, bool Vertical, std::vector<TSnapGuide> &Out);

    std::vector<TLine> FX; // vertical lines
    std::vector<TLine> FY; // horizontal lines
    // The moving boxes' vertical and horizontal lines, from the common frame's left
    // (bottom) edge; their extents across from its bottom (left) edge.
    std::vector<TLine> FMovingX;
    std::vector<TLine> FMovingY;
};

#pragma once
// Snapping of a moved frame to the edges and centres of other boxes and to the
// paper's centre lines. The lines to snap to are gathered once when a move starts;
// each step of the pointer then asks them for the nearest within a tolerance.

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

    // Moved is the frame where the pointer would put it; Tolerance in cm. Per
    // direction the nearest of its left edge, centre and right edge (bottom, centre,
    // top) to a line within Tolerance snaps onto it.
    TSnapResult Snap(const TFRect &Moved, double Tolerance) const;

private:
    struct TLine
    {
        double At;
        double Low, High; // extent across, for the guide
    };
    static void Sort(std::vector<TLine> &Lines);
    // The line nearest to any of Values within Tolerance: its distance added to that value.
    static bool Nearest(const std::vector<TLine> &Lines, const double (&Values)[3], double Tolerance, double &Offset);
    // The guides of every line at one of Values, spanning the moved frame too.
    static void Guides(const std::vector<TLine> &Lines, const double (&Values)[3], bool Vertical, double Low,
                       double High, std::vector<TSnapGuide> &Out);

    std::vector<TLine> FX; // vertical lines
    std::vector<TLine> FY; // horizontal lines
};

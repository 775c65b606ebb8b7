#pragma once
// Arranging several boxes at once: aligning, distributing, sizing alike and the
// order of the list. Boxes are named by their indices in the sheet's list, in the
// order they were selected; each rule works on the frames the boxes cover on the
// paper (BoxFrame), so scaled and turned pictures and turned texts line up as seen.

#include "sheet/EPSList.h"
#include "sheet/SheetTypes.h"
#include <vector>

enum class TAlignEdge { Left, Right, Top, Bottom, HCentre, VCentre };

// The rectangle the frames of the boxes at Indices cover (Top the larger y); an
// empty rectangle at 0 when there are none. Indices outside the list are passed over.
TFRect BoxesFrame(const TEPSList &List, const std::vector<int> &Indices);

// Puts the boxes' edges or centres on the same line: that of the rectangle their
// frames cover; a single box goes to Paper's edge or centre instead. Returns whether
// a box moved.
bool AlignBoxes(TEPSList &List, const std::vector<int> &Indices, TAlignEdge Edge, const TFRect &Paper);

// Equal gaps between three or more boxes, horizontally or vertically: the two
// outermost boxes (the first and last by their centres) stay, the others are placed
// between them in the order of their centres. Returns whether a box moved.
bool DistributeBoxes(TEPSList &List, const std::vector<int> &Indices, bool Horizontal);

// Gives the pictures among the boxes the width (or height) of the first box's frame,
// their aspect kept and their lower left corner Orig in place. Texts keep the size
// their font gives them. Returns whether a box changed.
bool SizeBoxesAlike(TEPSList &List, const std::vector<int> &Indices, bool Width);

// Moves the boxes to the end of the list (drawn, printed and picked on top) or to its
// start (below all others), keeping their order among themselves. Returns the indices
// they have then, in the order of Indices.
std::vector<int> BoxesToFront(TEPSList &List, const std::vector<int> &Indices);
std::vector<int> BoxesToBack(TEPSList &List, const std::vector<int> &Indices);

// Removes the boxes from the list; whether there was one.
bool DeleteBoxes(TEPSList &List, const std::vector<int> &Indices);

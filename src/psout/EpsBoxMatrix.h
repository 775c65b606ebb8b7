#pragma once
#include <QString>

class TEPSBox;

// The PostScript that takes the page's coordinates to the picture's own: its
// bounding box's lower left corner (Offs) to where it lies on the paper, turned
// and scaled as the box says. A box at its natural size and upright is one
// translate, as it always was.
QString EpsBoxMatrix(const TEPSBox &box);

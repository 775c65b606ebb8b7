#pragma once
// Which box a click on the sheet picks.

#include "sheet/EPSList.h"

// Index of the box whose frame on the paper (BoxFrame) contains the sheet point (x, y) in cm,
// edges included; -1 when none. Where boxes overlap, the one drawn on top (the later in
// the list) is picked, as the user sees it.
int HitBox(const TEPSList &List, double x, double y);

#pragma once
// Which box a click on the sheet picks.

#include "sheet/EPSList.h"

// Index of the first box (list order) whose rectangle Orig..Orig+Size contains the sheet
// point (x, y) in cm, edges included; -1 when none. Earlier boxes win where boxes
// overlap, although later ones are drawn on top.
int HitBox(const TEPSList &List, double x, double y);

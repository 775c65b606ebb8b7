#pragma once
// Whether the boxes of a sheet lie on its paper.

#include "sheet/EPSBox.h"
#include <QString>

// The box's frame on the paper (BoxFrame) reaches beyond the paper of the shown size
// W x H (cm); a box on the edge lies on the paper.
bool LiesOutsidePaper(const TEPSBox &Box, const TFPoint &Shown);

// "3 Boxen liegen außerhalb des Papiers", empty for none.
QString OutsideNotice(int Count);

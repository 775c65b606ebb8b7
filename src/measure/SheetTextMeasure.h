#pragma once
#include "sheet/SheetFile.h"

class TPlot;

// Measurement of texts through the plot engine (also one without a canvas), in
// the screen font that stands for the text's PostScript font.
TTextMeasure PlotTextMeasure(TPlot &plot);

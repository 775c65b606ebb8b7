#pragma once
#include "sheet/SheetFile.h"

class TPlot;

// Measurement of texts through the plot engine (also one without a canvas), in
// the screen font that stands for the text's PostScript font. The measure
// keeps what it measured (TTextSizeCache): a text repeated in the same font,
// size and style is measured once.
TTextMeasure PlotTextMeasure(TPlot &plot);

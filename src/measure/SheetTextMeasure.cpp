#include "measure/SheetTextMeasure.h"
#include "measure/TextSizeCache.h"
#include <memory>

TTextMeasure PlotTextMeasure(TPlot &plot)
{
    // Each measure keeps its own sizes: a loaded sheet measures each distinct
    // text once, and no size outlives a change of the screen fonts.
    auto cache = std::make_shared<TTextSizeCache>(plot);
    return [cache](const QString &text, const TPSFont &font) { return cache->Measure(text, font); };
}

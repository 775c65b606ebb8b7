#include "measure/SheetTextMeasure.h"
#include "plot/Viviroz.h"
#include "sheet/TextSize.h"

TTextMeasure PlotTextMeasure(TPlot &plot)
{
    return [&plot](const QString &text, const TPSFont &font) {
        plot.SetTextFont(ScreenFontName(font));
        plot.SetTextHeight(TextPointSize(font) / PointsPerCm);
        plot.SetTextStyle(font.PSStyle);
        return TFPoint{plot.GetTextWidth(text), plot.GetTextHeight()};
    };
}

/*
 * Looks a text up by its characters, font type, size and style; only on a miss does it set these
 * in the plot, where they stay, and measure.
 */
#include "measure/TextSizeCache.h"
#include "plot/Viviroz.h"
#include "sheet/TextSize.h"

TFPoint TTextSizeCache::Measure(const QString &text, const TPSFont &font)
{
    TKey key{text, font.PSFontTyp, font.PSSize, font.PSStyle};
    const auto it = FSizes.constFind(key);
    if (it != FSizes.cend())
        return it.value();
    FPlot.SetTextFont(ScreenFontName(font));
    FPlot.SetTextHeight(TextPointSize(font) / PointsPerCm);
    FPlot.SetTextStyle(font.PSStyle);
    const TFPoint size{FPlot.GetTextWidth(text), FPlot.GetTextHeight()};
    FSizes.insert(std::move(key), size);
    return size;
}

// Texts of the sheet measured with the screen fonts of the plot engine.
#include "measure/SheetTextMeasure.h"
#include "measure/TextSizeCache.h"
#include "plot/Viviroz.h"
#include <gtest/gtest.h>

namespace {

TEST(SheetTextMeasure, PlotEngineMeasuresTexts)
{
    TPlot plot;
    const TTextMeasure measure = PlotTextMeasure(plot);
    TPSFont font;
    font.PSSize = 18;
    const TFPoint one = measure(QStringLiteral("Messung 7"), font);
    const TFPoint two = measure(QStringLiteral("Messung 7 Messung 7"), font);
    EXPECT_GT(one.X, 0.5);
    EXPECT_GT(two.X, 1.8 * one.X);
    EXPECT_GT(one.Y, 0.3);
    EXPECT_LT(one.Y, 1.5);
}

} // namespace

namespace {

// A size of 0 (an old sheet file, the footnote of a tiny user sheet) is set at
// 1 point, as it prints: the box has that text's size, not none.
TEST(SheetTextMeasure, SizeZeroMeasuresAsOnePoint)
{
    TPlot plot;
    const TTextMeasure measure = PlotTextMeasure(plot);
    TPSFont zero, one;
    zero.PSSize = 0;
    one.PSSize = 1;
    const TFPoint z = measure(QStringLiteral("Messung 7"), zero);
    const TFPoint o = measure(QStringLiteral("Messung 7"), one);
    EXPECT_GT(o.Y, 0.0);
    EXPECT_DOUBLE_EQ(z.X, o.X);
    EXPECT_DOUBLE_EQ(z.Y, o.Y);
}

} // namespace

namespace {

// A sheet repeats its labels: each distinct text (font, size, style, string) is
// measured once, and a repeat has the size the first measure found.
TEST(SheetTextMeasure, EachDistinctTextIsMeasuredOnce)
{
    TPlot plot;
    TTextSizeCache cache(plot);
    TPSFont helvetica, bold, courier, large;
    bold.PSStyle = 2;
    courier.PSFontTyp = 2;
    large.PSSize = 36;
    TPlot fresh;
    const TTextMeasure direct = PlotTextMeasure(fresh);
    for (int round = 0; round < 3; ++round)
        for (const TPSFont &font : {helvetica, bold, courier, large})
            for (const QString &text : {QStringLiteral("Messpunkt"), QStringLiteral("Messpunkt 2")}) {
                const TFPoint size = cache.Measure(text, font);
                const TFPoint once = direct(text, font);
                EXPECT_DOUBLE_EQ(size.X, once.X) << text.toStdString();
                EXPECT_DOUBLE_EQ(size.Y, once.Y) << text.toStdString();
            }
    EXPECT_EQ(cache.Count(), 8);
    // Colour and direction are no part of a text's size.
    TPSFont red = helvetica;
    red.PSColor = 0xFF;
    red.PSAngle = 90;
    cache.Measure(QStringLiteral("Messpunkt"), red);
    EXPECT_EQ(cache.Count(), 8);
}

} // namespace

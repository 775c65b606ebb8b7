// Texts of the sheet measured with the screen fonts of the plot engine.
#include "measure/SheetTextMeasure.h"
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

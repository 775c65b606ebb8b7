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

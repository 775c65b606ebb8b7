// Linear and logarithmic axes, spacing proposals and the time grid.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "PlotTestSupport.h"

namespace {

// A horizontal scale over user x from 0 (at 2 cm) along a field drawn at one pixel per
// logical unit; the axis lies at y = 1 cm, that is device row Height - 100.
struct TAxisPlot : TPixelPlot
{
    TAxisPlot(double Width, double From, double To, TScaleTypes Type, double FieldWidth)
        : TPixelPlot(Width, 4)
    {
        Plot.DefUserField(1, 2, 2 + FieldWidth, 1, 3);
        Plot.CPlot(2, 1, -3, 0);
        Plot.DefUserScale(1, Type, From, To);
        Plot.DefUserScale(5, stVert, 0, 2);
        Plot.SetAxisProp(0, 0.3, 0.01, 0.25, 0.17, 0.08);
    }
    int AxisRow() const { return Image.height() - 100; }
    std::set<int> TicksReaching(double Below) const
    {
        const auto runs = InkRuns(Image, AxisRow() + int(Below * 100), 0, Image.width() - 1);
        return std::set<int>(runs.begin(), runs.end());
    }
};

} // namespace

TEST(LinearAxis, RulerTicksAndLabels)
{
    TAxisPlot p(25, 0, 21, stLin, 21);
    p.Plot.Axis(1, 0, 2, 10, asBottom, 0);
    std::set<int> majors, all;
    for (int i = 0; i <= 10; ++i)
        majors.insert(200 + 200 * i);
    for (int i = 0; i <= 105; ++i)
        all.insert(200 + 20 * i);
    EXPECT_EQ(p.TicksReaching(0.12), majors);
    EXPECT_EQ(p.TicksReaching(0.05), all); // nothing at 21.2 cm
    // A label hangs below every major tick, centred.
    for (int i = 0; i <= 10; ++i) {
        const QRect label = InkBox(p.Image.copy(200 + 200 * i - 40, p.AxisRow() + 26, 80, 50));
        ASSERT_FALSE(label.isNull()) << i;
        EXPECT_NEAR(label.center().x(), 40, 4) << i;
    }
}

TEST(LinearAxis, StepsThatAreMultiplesOnlyUpToRounding)
{
    TAxisPlot p(6, 0, 1.2, stLin, 3);
    p.Plot.SetAxisProp(0, 0.3, 0.01, 0.25, 0.17, 0.08);
    p.Plot.Axis(1, 0, 0.2, 1, asBottom | asNoText, 0);
    std::set<int> majors;
    for (int i = 0; i <= 6; ++i)
        majors.insert(200 + 50 * i);
    EXPECT_EQ(p.TicksReaching(0.12), majors);
}

TEST(LinearAxis, StyleFlags)
{
    // asNoZero drops the label "0" but keeps its tick.
    TAxisPlot a(25, 0, 21, stLin, 21), b(25, 0, 21, stLin, 21);
    a.Plot.Axis(1, 0, 2, 10, asBottom, 0);
    b.Plot.Axis(1, 0, 2, 10, asBottom | asNoZero, 0);
    EXPECT_FALSE(InkBox(a.Image.copy(160, a.AxisRow() + 26, 80, 50)).isNull());
    EXPECT_TRUE(InkBox(b.Image.copy(160, b.AxisRow() + 26, 80, 50)).isNull());
    EXPECT_EQ(b.TicksReaching(0.12), a.TicksReaching(0.12));

    // asNoText leaves the text settings alone; labels put them back.
    TAxisPlot c(25, 0, 21, stLin, 21);
    c.Plot.SetTextHeight(0.7);
    c.Plot.SetTextStyle(3);
    c.Plot.SetTextDir(30);
    c.Plot.Axis(1, 0, 2, 10, asBottom | asNoText, 0);
    EXPECT_FLOAT_EQ(c.Plot.TextHgt, 0.7f);
    EXPECT_EQ(c.Plot.TextStyle, fsBold | fsItalic);
    EXPECT_FLOAT_EQ(c.Plot.TextAngle, 30.0f);
    EXPECT_TRUE(InkBox(c.Image.copy(0, c.AxisRow() + 26, 2500, 60)).isNull());
    c.Plot.Axis(1, 0, 2, 10, asTop, 4);
    EXPECT_FLOAT_EQ(c.Plot.TextHgt, 0.7f);
    EXPECT_FLOAT_EQ(c.Plot.TextAngle, 30.0f);
    EXPECT_FALSE(InkBox(c.Image.copy(0, c.AxisRow() - 80, 2500, 55)).isNull()); // labels above

    // A horizontal axis ignores asRotate.
    TAxisPlot d(25, 0, 21, stLin, 21), e(25, 0, 21, stLin, 21);
    d.Plot.Axis(1, 0, 2, 10, asBottom | asRotate, 0);
    e.Plot.Axis(1, 0, 2, 10, asBottom, 0);
    EXPECT_EQ(d.Image, e.Image);

    // Scale numbers above 8 draw nothing.
    TAxisPlot f(25, 0, 21, stLin, 21);
    const QImage before = f.Image.copy();
    f.Plot.Axis(9, 0, 2, 10, asBottom, 0);
    EXPECT_EQ(f.Image, before);
}

TEST(LinearAxis, VerticalLabelsStandLeftOrTurned)
{
    // Scale 5 runs from 0 to 2 over the 2 cm of the user field; the axis at x = 0 (2 cm).
    for (bool rotate : {false, true}) {
        TAxisPlot p(25, 0, 21, stLin, 21);
        p.Plot.SetAxisProp(0, 0.5, 0.01, 0.25, 0.17, 0.08);
        p.Plot.Axis(5, 0, 10, 10, rotate ? (asLeft | asRotate) : unsigned(asLeft), 0);
        // The label of 0 stands left of the axis at the bottom of the field.
        const QRect label = InkBox(p.Image.copy(0, 0, 175, p.Image.height()));
        ASSERT_FALSE(label.isNull());
        EXPECT_LE(label.right(), 175);
        EXPECT_NEAR((label.top() + label.bottom()) / 2.0, p.AxisRow(), 8);
        // A "0" is taller than wide; turned by 90 degrees it is wider than tall.
        EXPECT_EQ(label.width() > label.height(), rotate);
    }
}

TEST(LogAxis, DecadesWithTheirSubdivisions)
{
    TAxisPlot p(10, 1, 1000, stLog, 6);
    p.Plot.Axis(1, 0, 0, 0, asBottom | asNoText, 0);
    auto x = [](double v) { return int(std::nearbyint(200 + 200 * std::log10(v))); };
    std::set<int> majors, all;
    for (double d : {1.0, 10.0, 100.0}) {
        majors.insert(x(d));
        majors.insert(x(5 * d));
        for (double m : {1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5, 5.0, 6.0, 7.0, 8.0, 9.0})
            all.insert(x(m * d));
    }
    majors.insert(x(1000));
    all.insert(x(1000));
    EXPECT_EQ(p.TicksReaching(0.12), majors);
    EXPECT_EQ(p.TicksReaching(0.05), all);
    EXPECT_TRUE(InkBox(p.Image.copy(0, p.AxisRow() + 26, 1000, 74)).isNull());

    TAxisPlot l(10, 1, 1000, stLog, 6);
    l.Plot.Axis(1, 0, 0, 0, asBottom, 0);
    EXPECT_FALSE(InkBox(l.Image.copy(x(50) - 40, l.AxisRow() + 26, 80, 50)).isNull());
}

TEST(Spacing, GridProposals)
{
    TPlot plot;
    plot.SetPlotField(TFPoint{20, 20}, TFRect{});
    const struct { double range; double grob; } grids[] = {{20, 5}, {4, 1}, {8, 2}, {1.5, 0.5}, {0.03, 0.01}};
    for (const auto &g : grids) {
        plot.DefUserScale(1, stLin, 0, g.range);
        EXPECT_DOUBLE_EQ(plot.GetGrid(1), g.grob) << g.range;
    }
    plot.DefUserField(1, 0, 10, 0, 10);
    plot.DefUserScale(2, stLin, 0, 10); // one plot unit per data unit; XF 0.08
    const struct { double grob; int teil; } fine[] = {{0.5, 2}, {1, 5}, {2, 10}};
    for (const auto &f : fine)
        EXPECT_EQ(plot.GetFGrid(2, f.grob), f.teil) << f.grob;
}

TEST(TimeGrid, StepsBySpan)
{
    const double hour = 1.0 / 24, minute = hour / 60;
    const double start = 46082.0; // 1 March 2026
    const struct { double from, to; bool calendar; double zwg, zwf; int ifein; } cases[] = {
        {start, start + 3, false, 12 * hour, hour, 72},
        {start, start + 31, true, 10, 1, 0},     // one whole month
        {start, start + 60, true, 15, 1, 1},
        {start, start + 150, true, 30, 2, 2},
        {start, start + 400, true, 60, 5, 3},
        {start + 0.25, start + 0.25 + 2 * hour, false, 15 * minute, minute, 120},
        {start, start + 20 * minute, false, 2 * minute, 15.0 / 86400, 80},
    };
    for (const auto &c : cases) {
        double grob, zwg, fein, zwf;
        int ifein;
        EXPECT_EQ(TPlot::TimeGrid(c.from, c.to, grob, zwg, fein, zwf, ifein), c.calendar) << c.to - c.from;
        EXPECT_NEAR(zwg, c.zwg, 1e-9) << c.to - c.from;
        EXPECT_NEAR(zwf, c.zwf, 1e-9) << c.to - c.from;
        EXPECT_NEAR(ifein, c.ifein, 1) << c.to - c.from;
        EXPECT_GE(fein, c.from - 1e-9);
    }
}

TEST(TimeAxis, DrawsInsideAndRestoresPenAndTextHeight)
{
    TPixelPlot p(12, 4);
    p.Plot.DefUserField(1, 1, 11, 1, 3);
    p.Plot.SetAxisProp(0, 0.3, 0.02, 0.25, 0.17, 0.08);
    p.Plot.DefTimeScale(46082.0, 46085.0);
    p.Plot.SetColor(4);
    p.Plot.SetTextHeight(0.6);
    p.Plot.TimeAxis(2, asGrid, clBlack);
    EXPECT_EQ(p.Plot.PenColor(), MakeColor(255, 0, 0));
    EXPECT_FLOAT_EQ(p.Plot.TextHgt, 0.6f);
    // Coarse marks every 12 hours over the 10 cm of the user field, the end not included.
    const auto majors = InkRuns(p.Image, 400 - 200 + 12, 0, 1199);
    ASSERT_EQ(majors.size(), 6u);
    for (size_t i = 0; i < majors.size(); ++i)
        EXPECT_NEAR(majors[i], 100 + i * 1000 / 6.0, 1.5) << i;
    EXPECT_FALSE(InkBox(p.Image.copy(0, 400 - 200 + 26, 1200, 100)).isNull()); // labels
    EXPECT_FALSE(p.Plot.PlotTime(1, 1, 46082.5, 1.0, 1, clBlack));
    EXPECT_TRUE(p.Plot.PlotTime(1, 1, 46082.5, 1.0 / 24, 1, clBlack));
}

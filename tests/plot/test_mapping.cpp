// Plot field, conversions, screen mappings and user scales.
#include <gtest/gtest.h>

#include "PlotTestSupport.h"

// Checks the chain of coordinate systems: centimetres become logical units of 0.1 mm, y pointing
// up, and these become device pixels, y pointing down. The plot field has to be set first, since
// margins, user field, screen and print mappings are derived from it. User scales sit on top and
// turn data values into centimetres within the user field in force when they are defined. Expected
// values are mostly exact integers, so a change in rounding or clamping shows up at once.
TEST(PlotField, PaperWithoutMarginsGivesLogicalRectangleAndClamps)
{
    TPlot plot;
    plot.SetPlotField(TFPoint{21.0, 29.6}, TFRect{});
    EXPECT_EQ(plot.WindField, (TRect{0, 2960, 2100, 0}));
    EXPECT_EQ(plot.PaperField, (TRect{0, 2960, 2100, 0}));
    int gx, gy;
    // Scale limits points to the field: 25 cm exceeds 21 cm and gives 2100, and -1 gives 0.
    plot.Scale(25, -1, gx, gy);
    EXPECT_EQ(gx, 2100);
    EXPECT_EQ(gy, 0);

    // Margins are left, top, right, bottom and shrink the field from each side: the top becomes
    // 2960 - 200 = 2760 and the right edge 2100 - 50 = 2050.
    plot.SetPlotField(TFPoint{21.0, 29.6}, TFRect{1.0, 2.0, 0.5, 0.25});
    EXPECT_EQ(plot.WindField, (TRect{100, 2760, 2050, 25}));
    EXPECT_EQ(plot.WindRand, (TRect{100, 200, 50, 25}));
    EXPECT_DOUBLE_EQ(plot.UserField.Top, 27.6);
}

TEST(PlotField, RawScaleRoundsHalvesToEven)
{
    TPlot plot;
    // A tie goes to the even neighbour: 12.5 gives 12 but 37.5 gives 38, and 0.5 gives 0 but 1.5
    // gives 2. The last row shows that RawScale, unlike Scale, does not clamp.
    const struct { double x, y; int gx, gy; } cases[] = {
        {0.125, 0.375, 12, 38}, {0.005, 0.015, 0, 2}, {-0.125, -0.375, -12, -38}, {50, -50, 5000, -5000},
    };
    for (const auto &c : cases) {
        int gx, gy;
        plot.RawScale(c.x, c.y, gx, gy);
        EXPECT_EQ(gx, c.gx) << c.x;
        EXPECT_EQ(gy, c.gy) << c.y;
    }
}

TEST(PlotField, CScaleAddsOriginAndInverseRemovesIt)
{
    TPixelPlot p(10, 10);
    int ax, ay, bx, by;
    p.Plot.CScale(3.3, 4.4, ax, ay);
    p.Plot.Scale(3.3, 4.4, bx, by);
    EXPECT_EQ(ax, bx);
    EXPECT_EQ(ay, by);
    // Pen code -3 moves the origin to (2, 3), so (1, 1) becomes (1 + 2) * 100 = 300 and (1 + 3) *
    // 100 = 400; the inverse takes the origin off again.
    p.Plot.CPlot(2, 3, -3, 0);
    p.Plot.CScale(1, 1, ax, ay);
    EXPECT_EQ(ax, 300);
    EXPECT_EQ(ay, 400);
    double x, y;
    p.Plot.InvCScale(300, 400, x, y);
    EXPECT_DOUBLE_EQ(x, 1.0);
    EXPECT_DOUBLE_EQ(y, 1.0);
}

TEST(ScreenMapping, ZoomAndScrollChooseTheVisiblePart)
{
    // Field 20 x 10 cm on 200 x 100 pixels: 10 logical units per pixel at zoom 1.
    QImage img(200, 100, QImage::Format_RGB32);
    TPlotCanvas canvas(&img);
    TPlot plot(&canvas);
    plot.SetPlotField(TFPoint{20, 10}, TFRect{});
    // The origin is a percentage of the hidden part. At zoom 2 half of the 2000 units is visible,
    // so 100 percent starts at 1000; at zoom 1 nothing is hidden and the origin has no effect. At
    // zoom 0.5 the view reaches beyond the field, to 4000 and -1000.
    const struct { TFPoint zoom; TPoint origin; TPoint topLeft, bottomRight; } cases[] = {
        {{1, 1}, {0, 0}, {0, 1000}, {2000, 0}},
        {{1, 1}, {100, 100}, {0, 1000}, {2000, 0}},
        {{2, 2}, {0, 0}, {0, 1000}, {1000, 500}},
        {{2, 2}, {100, 100}, {1000, 500}, {2000, 0}},
        {{0.5, 0.5}, {50, 50}, {0, 1000}, {4000, -1000}},
    };
    for (const auto &c : cases) {
        plot.SetScreenWindowEx(TPoint{200, 100}, c.origin, c.zoom);
        TPoint a{0, 0}, b{200, 100};
        plot.ViewToWindow(a);
        plot.ViewToWindow(b);
        EXPECT_EQ(a, c.topLeft) << c.zoom.X << " " << c.origin.X;
        EXPECT_EQ(b, c.bottomRight) << c.zoom.X << " " << c.origin.X;
        TPoint back = b;
        plot.WindowToView(back);
        EXPECT_EQ(back, (TPoint{200, 100}));
    }
    EXPECT_DOUBLE_EQ(plot.Ratio, 200.0 * 10 / (100.0 * 20));
    std::uint16_t ex, ey;
    plot.GetActWindow(ex, ey);
    EXPECT_EQ(ex, 4000);
    // The loop leaves zoom 0.5 in force, whose extent is 4000 by -2000; the negative height, due
    // to y pointing up, comes back wrapped in 16 bits as 63536.
    EXPECT_EQ(ey, std::uint16_t(-2000));
}

TEST(ScreenMapping, DeviceConversionsRoundHalvesToEven)
{
    // 2 logical units per pixel one way, 2.5 the other, so that halves occur.
    const struct { TFPoint field; TPoint size; bool toView; TPoint in, out; } cases[] = {
        {{2, 1}, {100, 50}, true, {1, 99}, {0, 0}},
        {{2, 1}, {100, 50}, true, {3, 97}, {2, 2}},
        {{2, 1}, {100, 50}, true, {5, 95}, {2, 2}},
        {{2.5, 2.5}, {100, 100}, false, {1, 1}, {2, 248}},
        {{2.5, 2.5}, {100, 100}, false, {3, 3}, {8, 242}},
    };
    // Traced to view: x = 3 gives 1.5 and rounds to 2, while x = 5 gives 2.5 and also rounds to 2.
    // Traced to window: y = 1 gives 250 - 2.5 = 247.5 and so 248, while y = 3 gives 242.5 and so
    // 242.
    for (const auto &c : cases) {
        QImage img(c.size.X, c.size.Y, QImage::Format_RGB32);
        TPlotCanvas canvas(&img);
        TPlot plot(&canvas);
        plot.SetPlotField(c.field, TFRect{});
        plot.SetScreenWindowEx(c.size, TPoint{0, 0}, TFPoint{1, 1});
        TPoint pt = c.in;
        if (c.toView)
            plot.WindowToView(pt);
        else
            plot.ViewToWindow(pt);
        EXPECT_EQ(pt, c.out) << c.in.X << " " << c.in.Y << (c.toView ? " to view" : " to window");
    }
}

TEST(ScreenMapping, PlotWithoutCanvasLeavesPointsAlone)
{
    TPlot plot;
    plot.SetPlotField(TFPoint{20, 10}, TFRect{});
    plot.SetScreenWindowEx(TPoint{200, 100}, TPoint{0, 0}, TFPoint{2, 2});
    TPoint pt{17, 23};
    plot.ViewToWindow(pt);
    EXPECT_EQ(pt, (TPoint{17, 23}));
    // Starting from 9 makes it visible that GetActWindow writes zeros when there is no canvas,
    // rather than leaving its arguments alone.
    std::uint16_t ex = 9, ey = 9;
    plot.GetActWindow(ex, ey);
    EXPECT_EQ(ex, 0);
    EXPECT_EQ(ey, 0);
}

TEST(UserScales, LinearLogarithmicAndReversed)
{
    TPlot plot;
    plot.SetPlotField(TFPoint{14, 8}, TFRect{});
    plot.DefUserField(1, 2, 12, 1, 7);
    plot.DefUserScale(1, stLin | stHor, 0, 10);
    EXPECT_DOUBLE_EQ(plot.UserScale(1, 0), 2);
    EXPECT_DOUBLE_EQ(plot.UserScale(1, 10), 12);
    EXPECT_DOUBLE_EQ(plot.InvUserScale(1, 7), 5);
    // A relative scale converts a length, so the field's left edge of 2 is not added: 3 units stay
    // 3 cm.
    EXPECT_DOUBLE_EQ(plot.RelUserScale(1, 3), 3);

    plot.DefUserField(1, 2, 8, 1, 7);
    // The negative number defines scale 2, as the reads below show. Three decades over 6 cm make 2
    // cm per decade, so 10 lies at 2 + 2 = 4.
    plot.DefUserScale(-2, stLog, 1, 1000);
    EXPECT_NEAR(plot.UserScale(2, 10), 4.0, 1e-12);
    EXPECT_NEAR(plot.InvUserScale(2, plot.UserScale(2, 10)), 10.0, 1e-9);

    // Limits given in falling order reverse the scale: 10 sits at the bottom and 0 at the top.
    // InUserRange still orders them for its test and moves an outside value to the nearer limit,
    // 12 to 10 and -1 to 0.
    plot.DefUserScale(3, stVert, 10, 0);
    EXPECT_DOUBLE_EQ(plot.UserScale(3, 10), 1);
    EXPECT_DOUBLE_EQ(plot.UserScale(3, 0), 7);
    const struct { double in; bool inside; double out; } cases[] = {
        {0, true, 0}, {10, true, 10}, {5, true, 5}, {12, false, 10}, {-1, false, 0},
    };
    for (const auto &c : cases) {
        double v = c.in;
        EXPECT_EQ(plot.InUserRange(3, v), c.inside) << c.in;
        EXPECT_DOUBLE_EQ(v, c.out) << c.in;
    }

    // For an undefined scale number the value is reported as outside but not altered, and the
    // queries fall back to fixed answers with a range of 0 to 10.
    double v = 12;
    EXPECT_FALSE(plot.InUserRange(9, v));
    EXPECT_DOUBLE_EQ(v, 12);
    EXPECT_DOUBLE_EQ(plot.UserScale(9, 123), 1.0);
    EXPECT_DOUBLE_EQ(plot.GetUserMaxValue(9), 10.0);
    EXPECT_DOUBLE_EQ(plot.GetUserMinValue(9), 0.0);
    EXPECT_DOUBLE_EQ(plot.GetUserMinValue(3), 10.0);
}

TEST(UserScales, RelativeUserFieldFollowsTheOrigin)
{
    TPixelPlot p(20, 30);
    // Mode 2 takes distances from the edges of the plot field, so the top is 30 - 1 = 29. Once the
    // origin is at (1, 1) the same call yields 0 for the left edge, because the field is kept
    // relative to the origin.
    p.Plot.DefUserField(2, 1, 1, 1, 1);
    EXPECT_DOUBLE_EQ(p.Plot.UserField.Left, 1);
    EXPECT_DOUBLE_EQ(p.Plot.UserField.Top, 29);
    p.Plot.CPlot(p.Plot.UserField.Left, p.Plot.UserField.Bottom, -3, 0);
    EXPECT_DOUBLE_EQ(p.Plot.UserField.Left, 0);
    EXPECT_DOUBLE_EQ(p.Plot.UserField.Right, 18);
    EXPECT_DOUBLE_EQ(p.Plot.UserField.Top, 28);
    p.Plot.DefUserField(2, 1, 1, 1, 1);
    EXPECT_DOUBLE_EQ(p.Plot.UserField.Left, 0);
    // InitPlot puts the user field back into absolute coordinates.
    p.Plot.InitPlot(false, clWhite);
    EXPECT_DOUBLE_EQ(p.Plot.UserField.Left, 1);
    EXPECT_DOUBLE_EQ(p.Plot.UserField.Top, 29);
}

TEST(PrinterQueries, PaperSizeAndDefaultMargins)
{
    TPlot plot;
    double w, h;
    // Without a page layout a built-in default size is returned; with one, the printable area
    // counts: 210 - 5 - 5 mm is 20.0 cm.
    plot.GetPaperSize(nullptr, w, h);
    EXPECT_DOUBLE_EQ(w, 29.48);
    EXPECT_DOUBLE_EQ(h, 21.0);
    QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                   QPageLayout::Millimeter);
    plot.GetPaperSize(&a4, w, h);
    EXPECT_NEAR(w, 20.0, 1e-9);
    EXPECT_NEAR(h, 28.7, 1e-9);
    TFRect m;
    plot.GetDefMargins(QPageLayout::Landscape, m);
    EXPECT_DOUBLE_EQ(m.Top, 1.0);
    EXPECT_DOUBLE_EQ(m.Left, 0.0);
    plot.GetDefMargins(QPageLayout::Portrait, m);
    EXPECT_DOUBLE_EQ(m.Left, 1.0);
}

TEST(PrintMapping, PhysicalScaleFromTheImageResolution)
{
    QImage img(400, 300, QImage::Format_RGB32);
    // 10000 dots per metre make one pixel per logical unit, so the print mapping follows physical
    // size and not the 400 x 300 pixels of the image.
    img.setDotsPerMeterX(10000); // one pixel per 0.1 mm
    img.setDotsPerMeterY(10000);
    TPlotCanvas canvas(&img);
    TPlot plot(&canvas);
    plot.SetPlotField(TFPoint{21, 29.7}, TFRect{1, 1, 1, 1});
    plot.SetPrintWindow(shMargin);
    TPoint pt{100, 2970 - 50};
    plot.WindowToView(pt);
    EXPECT_EQ(pt, (TPoint{100, 50}));
    // Device zero now moves to the upper left corner inside the margins, at x = 100 and y = 2970 -
    // 100 = 2870.
    plot.SetPrintWindow(shNoMargin);
    pt = TPoint{100, 2870};
    plot.WindowToView(pt);
    EXPECT_EQ(pt, (TPoint{0, 0}));
    // The clip window's own corner (500, 1000) becomes device zero, hence (510, 990) lands on (10,
    // 10).
    plot.SetClipWindow(TRect{500, 1000, 900, 0});
    pt = TPoint{510, 990};
    plot.WindowToView(pt);
    EXPECT_EQ(pt, (TPoint{10, 10}));
}

// Colours, plotter-style moves, marks, lines, areas, pictures and xor frames.
#include <gtest/gtest.h>

#include "PlotTestSupport.h"

// Exercises the drawing calls and compares pixels, pen position and engine state with exact
// expectations. Drawing runs from centimetres through the plot's current position and user origin
// to the canvas, which puts it into an image at 100 pixels per cm with row 0 at the top. Many
// calls start where the previous one stopped, so the order of calls within a test matters. The
// last tests cover the limits: output that leaves the plot field, and a plot that has no canvas at
// all.
TEST(Colours, NumbersAboveFifteenMeanWhite)
{
    TPixelPlot p(2, 2);
    p.Plot.SetColor(20);
    EXPECT_EQ(p.Plot.PenColor(), clWhite);
    p.Plot.SetColor(4);
    EXPECT_EQ(p.Plot.PenColor(), MakeColor(255, 0, 0));
    // The return value is the number really stored, so 99 is reported as 15.
    EXPECT_EQ(p.Plot.SetBackColor(99), 15);
    EXPECT_EQ(p.Plot.GetBackColor(), 15);
    EXPECT_EQ(p.Plot.BackColor(), clWhite);
    EXPECT_EQ(p.Plot.SetBackColor(9), 9);
    EXPECT_EQ(p.Plot.BackColor(), MakeColor(117, 117, 255));
    p.Plot.WriteBackColor(MakeColor(1, 2, 3));
    EXPECT_EQ(p.Canvas.BrushColor, MakeColor(1, 2, 3));
}

TEST(Colours, InitPlotInvertsThePenAndClearsTheField)
{
    TPixelPlot p(3, 2);
    p.Plot.InitPlot(true, MakeColor(10, 20, 30));
    // Inversion is per channel: 255 - 10, 255 - 20 and 255 - 30, which keeps the pen distinct from
    // this background.
    EXPECT_EQ(p.Plot.PenColor(), MakeColor(245, 235, 225));
    EXPECT_EQ(p.Image.pixel(150, 100), qRgb(10, 20, 30));
    EXPECT_EQ(p.Plot.GetLineWidth(), 1);
    EXPECT_DOUBLE_EQ(p.Plot.SymbolHeight, 0.4);
    EXPECT_DOUBLE_EQ(p.Plot.Fac.X, 1.0);
}

TEST(CPlot, PenCodesMoveOrDraw)
{
    TPixelPlot p(10, 10);
    p.Plot.SetColor(0);
    p.Plot.CPlot(1, 5, 1, 0); // pen up after InitPlot: only a move
    EXPECT_TRUE(InkBox(p.Image).isNull());
    p.Plot.CPlot(3, 5, 2, 0);
    // The line covers columns 100 to 299 because its end pixel at 300 is left out; the next
    // segment begins there.
    EXPECT_EQ(InkBox(p.Image), QRect(QPoint(100, 500), QPoint(299, 500)));
    p.Plot.CPlot(5, 5, 1, 0); // pen now down: code 1 draws
    EXPECT_TRUE(Inked(p.Image, 400, 500));
    p.Plot.CPlot(7, 5, 3, 0);
    p.Plot.CPlot(9, 5, 1, 0);
    EXPECT_FALSE(Inked(p.Image, 800, 500));
    // Code 1 draws or moves according to the last pen state and does not change it, so the 3 from
    // the call before last is still in force.
    EXPECT_EQ(p.Plot.PenStat, 3);
    // Codes above 10 take the data transform first.
    p.Plot.Offset = TFPoint{1, 1};
    p.Plot.Fac = TFPoint{2, 2};
    // The code stands for 10 + 3: the point is transformed as (value - Offset) / Fac, giving (5 -
    // 1) / 2 = 2 and (9 - 1) / 2 = 4, and then handled as a pen-up move.
    p.Plot.CPlot(5, 9, 13, 0);
    EXPECT_DOUBLE_EQ(p.Plot.Posit.X, 2);
    EXPECT_DOUBLE_EQ(p.Plot.Posit.Y, 4);
}

TEST(CPlot, NegativeCodeMovesTheUserOrigin)
{
    TPixelPlot p(10, 10);
    p.Plot.CPlot(2, 3, -3, 0);
    EXPECT_DOUBLE_EQ(p.Plot.UserOrigin.X, 2);
    EXPECT_DOUBLE_EQ(p.Plot.UserOrigin.Y, 3);
    // The user field is stored relative to the origin, so moving the origin to (2, 3) shifts its
    // left edge from 0 to -2 and its bottom from 0 to -3.
    EXPECT_DOUBLE_EQ(p.Plot.UserField.Left, -2);
    EXPECT_DOUBLE_EQ(p.Plot.UserField.Bottom, -3);
    p.Plot.CPlot(1, 1, 2, 0);
    EXPECT_EQ(p.Canvas.PenPos(), (TPoint{300, 400}));
    // Posit holds absolute centimetres, 2 + 1 and 3 + 1, although the call passed coordinates
    // relative to the origin.
    EXPECT_DOUBLE_EQ(p.Plot.Posit.X, 3);
    EXPECT_DOUBLE_EQ(p.Plot.Posit.Y, 4);
    EXPECT_TRUE(Inked(p.Image, 250, 1000 - 350));
}

TEST(CPlot, MarksAreCentredAndLeaveThePenOnTheCentre)
{
    // The default symbol height of 0.4 cm is 40 pixels, 20 on each side of the centre at 500. Mark
    // 9 draws nothing, yet the pen must still arrive at the centre.
    const struct { int mark; QRect box; } cases[] = {
        {1, QRect(QPoint(480, 480), QPoint(519, 519))},
        {4, QRect(QPoint(480, 480), QPoint(520, 520))},
        {5, QRect(QPoint(480, 480), QPoint(520, 520))},
        {9, QRect()},
    };
    for (const auto &c : cases) {
        TPixelPlot p(10, 10);
        p.Plot.SetColor(0);
        p.Plot.CPlot(5, 5, 3, c.mark);
        EXPECT_EQ(InkBox(p.Image), c.box) << c.mark;
        EXPECT_EQ(p.Canvas.PenPos(), (TPoint{500, 500})) << c.mark;
        EXPECT_EQ(p.Plot.PenStat, 3);
    }
}

TEST(PlotLine, DashesAndDotsFollowTheLineWidth)
{
    // Width 1 (0.1 mm): dashes of 0.05 cm every 0.1 cm, dots of 0.01 cm every 1/30 cm.
    // The pen stays where the last dash or dot ends (logical units along the line).
    const struct { TLineStyle style; bool vertical; size_t runs; int penEnd; } cases[] = {
        {lsDashed, false, 10, 195}, {lsDotted, false, 30, 198}, {lsDashed, true, 10, 195},
        {lsDotted, true, 30, 198},  {lsSolid, false, 1, 200},   {lsNone, false, 0, 200},
    };
    // The tenth dash starts at 1.9 cm and ends at 1.95, hence 195. The thirtieth dot starts at 1 +
    // 29/30 cm and ends 0.01 later at about 1.977, which rounds to 198.
    for (const auto &c : cases) {
        TPixelPlot p(4, 4);
        p.Plot.SetLineWidth(1);
        p.Plot.PlotLine(1, 1, clBlack, lsNone, pmCopy);
        const double ex = c.vertical ? 1 : 2, ey = c.vertical ? 2 : 1;
        p.Plot.PlotLine(ex, ey, clBlack, c.style, pmCopy);
        const auto runs = c.vertical ? InkRuns(p.Image, 100, 0, 399, true) : InkRuns(p.Image, 300, 0, 399);
        EXPECT_EQ(runs.size(), c.runs) << c.style << " " << c.vertical;
        if (c.style == lsDashed && runs.size() > 1) {
            EXPECT_EQ(std::abs(runs[1] - runs[0]), 10);
        }
        // Posit takes the requested end even though the canvas pen stops at the last dash;
        // otherwise joined dashed lines would drift by the final gap.
        EXPECT_DOUBLE_EQ(p.Plot.Posit.X, ex);
        EXPECT_DOUBLE_EQ(p.Plot.Posit.Y, ey);
        EXPECT_EQ(p.Canvas.PenPos(), c.vertical ? (TPoint{100, c.penEnd}) : (TPoint{c.penEnd, 100}))
            << c.style << " " << c.vertical;
    }
}

TEST(Areas, PlotRectFillsAndRestoresTheBrush)
{
    TPixelPlot p(4, 4);
    // Unusual brush settings act as markers: any area call that forgets to restore the brush is
    // noticed in the comparisons below.
    p.Canvas.BrushColor = MakeColor(1, 2, 3);
    p.Canvas.BrushStyle = bsClear;
    p.Plot.PlotRect(1, 1, 3, 2, MakeColor(255, 0, 0));
    EXPECT_EQ(p.Canvas.BrushColor, MakeColor(1, 2, 3));
    EXPECT_EQ(p.Canvas.BrushStyle, bsClear);
    // Right and bottom edges are exclusive: 1 to 3 cm fills columns 100 to 299, and 1 to 2 cm
    // fills rows 200 to 299.
    EXPECT_EQ(InkBox(p.Image), QRect(QPoint(100, 200), QPoint(299, 299)));
    EXPECT_EQ(p.Image.pixel(150, 250), qRgb(255, 0, 0));

    // ClrBox takes a colour number, and that number stays behind as the current background colour.
    p.Plot.ClrBox(0.5, 3, 1, 3.5, 2);
    EXPECT_EQ(p.Image.pixel(70, 70), qRgb(0, 178, 0));
    EXPECT_EQ(p.Plot.GetBackColor(), 2);

    p.Plot.PlotPoly({{2, 3}, {3, 3}, {3, 3.9}}, MakeColor(0, 0, 204));
    EXPECT_EQ(p.Image.pixel(290, 90), qRgb(0, 0, 204));
    EXPECT_EQ(p.Canvas.BrushColor, MakeColor(1, 2, 3));
}

TEST(Areas, PicturesStretchAndReplaceAColour)
{
    QImage pic(2, 1, QImage::Format_RGB32);
    pic.setPixel(0, 0, qRgb(255, 0, 0));
    pic.setPixel(1, 0, qRgb(0, 255, 0));
    TPixelPlot p(4, 4);
    // A height of 0 means 2 cm * 1 / 2 = 1 cm for this picture of two pixels by one.
    p.Plot.PlotBitmap(1, 1, 2, 0, pic); // height from the picture's aspect
    EXPECT_EQ(InkBox(p.Image), QRect(QPoint(100, 200), QPoint(299, 299)));
    EXPECT_EQ(p.Image.pixel(150, 250), qRgb(255, 0, 0));
    EXPECT_EQ(p.Image.pixel(250, 250), qRgb(0, 255, 0));
    // The first colour replaces the second: the red half turns blue and the green half is
    // untouched.
    p.Plot.PlotBitmap(1, 1, 2, 1, MakeColor(0, 0, 255), MakeColor(255, 0, 0), pic);
    EXPECT_EQ(p.Image.pixel(150, 250), qRgb(0, 0, 255));
    EXPECT_EQ(p.Image.pixel(250, 250), qRgb(0, 255, 0));
}

TEST(XorMode, FrameDrawnTwiceLeavesTheImageUnchanged)
{
    TPixelPlot p(6, 6);
    p.Plot.PlotRect(1, 1, 4, 4, MakeColor(255, 0, 0));
    p.Plot.PlotLine(5, 5, clBlack, lsSolid, pmCopy);
    const QImage before = p.Image.copy();
    const TRect frame{50, 450, 350, 150};
    // The upper edge at 450 crosses white and the lower edge at 150 crosses the red area. Xor with
    // yellow flips red and green, so white becomes blue and red becomes green.
    p.Plot.PlotFrame(frame, clYellow, psSolid, pmXor);
    EXPECT_NE(p.Image, before);
    EXPECT_EQ(p.Image.pixel(200, 600 - 450), qRgb(0, 0, 255)); // yellow over white
    EXPECT_EQ(p.Image.pixel(200, 600 - 150), qRgb(0, 255, 0)); // yellow over red
    p.Plot.PlotFrame(frame, clYellow, psSolid, pmXor);
    EXPECT_EQ(p.Image, before);

    p.Plot.PlotCrosshair(TPoint{200, 300}, clYellow, psDash, pmXor);
    EXPECT_NE(p.Image, before);
    // The repeat has to hit exactly the same pixels, so the dash pattern must begin at the same
    // phase both times.
    p.Plot.PlotCrosshair(TPoint{200, 300}, clYellow, psDash, pmXor);
    EXPECT_EQ(p.Image, before);
}

TEST(Clamping, NothingIsDrawnOutsideThePlotField)
{
    // Paper 10 x 10 cm with 1 cm margins, shown whole.
    QImage img(1000, 1000, QImage::Format_RGB32);
    img.fill(Qt::white);
    TPlotCanvas canvas(&img);
    TPlot plot(&canvas);
    plot.SetPlotField(TFPoint{10, 10}, TFRect{1, 1, 1, 1});
    plot.SetScreenWindow(shMargin, TPoint{1000, 1000});
    plot.InitPlot(false, clWhite);
    plot.SetColor(0);
    plot.SetLineWidth(3);
    plot.MoveA(-5, -5);
    // Both ends of this line lie outside, as do parts or the whole of the shapes below, so each
    // kind of output must respect the field by itself.
    plot.DrawA(50, 50);
    plot.CPlot(-3, 12, 2, 0);
    plot.PlotRect(-1, -1, 0.5, 20, MakeColor(0, 0, 204));
    plot.PlotDot(20, 20, clBlack);
    plot.SetTextHeight(1.0);
    plot.PlotColStr(-4, 5, "ganz links", false, 9, clBlack);
    const QRect ink = InkBox(img);
    ASSERT_FALSE(ink.isNull());
    // The field runs from 100 to 900 pixels; a thick pen may reach two pixels over.
    EXPECT_GE(ink.left(), 98);
    EXPECT_GE(ink.top(), 98);
    EXPECT_LE(ink.right(), 902);
    EXPECT_LE(ink.bottom(), 902);
}

TEST(NoCanvas, DrawingDoesNothingButStateMoves)
{
    TPlotProbe plot;
    plot.SetPlotField(TFPoint{10, 10}, TFRect{});
    plot.InitPlot(true, clWhite);
    plot.CPlot(2, 3, -2, 4);
    plot.PlotLine(5, 5, clBlack, lsDashed, pmCopy);
    plot.PlotRect(0, 0, 1, 1, clBlack);
    plot.PlotFrame(TRect{0, 10, 10, 0}, clBlack, psSolid, pmXor);
    // Code -2 still moves the origin without a canvas. Posit becomes 5 and not 7 because PlotLine
    // takes absolute coordinates.
    EXPECT_DOUBLE_EQ(plot.UserOrigin.X, 2);
    EXPECT_DOUBLE_EQ(plot.Posit.X, 5);
    // Width and colour are read from the canvas pen, so without a canvas both queries answer 0.
    EXPECT_EQ(plot.GetLineWidth(), 0);
    EXPECT_EQ(plot.PenColor(), 0u);
}

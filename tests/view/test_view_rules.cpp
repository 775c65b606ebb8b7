// Rules of the sheet view that need no widget: fitting, zoom steps, snapping, grid dot
// spacing, frame clamping, hit test and the status texts.
#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <memory>

#include "sheet/EPSList.h"
#include "view/BoxHitTest.h"
#include "view/MoveFrame.h"
#include "view/MoveRule.h"
#include "view/PositionText.h"
#include "view/SheetGrid.h"
#include "view/ViewMapping.h"

TEST(ViewMapping, A4PortraitFitsTheHeightOfA617x463Area)
{
    const double ratio = 21.987 / 30.587;
    const TFPoint g = FitFactors(617, 463, ratio);
    EXPECT_NEAR(g.X, 0.539, 0.001);
    EXPECT_DOUBLE_EQ(g.Y, 1.0);
    // First zoom step: only the vertical direction exceeds the area.
    const TFPoint z1 = ViewZoom(g, ZoomInScaleFak(64.0));
    EXPECT_NEAR(z1.Y, 1.414, 0.001);
    EXPECT_TRUE(ScrollBarNeeded(z1.Y));
    EXPECT_FALSE(ScrollBarNeeded(z1.X));
    // Second step: the horizontal one too.
    const TFPoint z2 = ViewZoom(g, ZoomInScaleFak(ZoomInScaleFak(64.0)));
    EXPECT_NEAR(z2.X, 1.078, 0.001);
    EXPECT_TRUE(ScrollBarNeeded(z2.X));
}

TEST(ViewMapping, FittingOfWideFieldsAndTinyAreas)
{
    struct Case { int w, h; double ratio; double gx, gy; };
    const Case cases[] = {
        {400, 800, 1.0, 1.0, 0.5},   // field wider than the area: full width
        {800, 400, 1.0, 0.5, 1.0},   // narrower: full height
        {10, 100, 1.0, 1.0, 0.5},    // width below 50 counts as 50
        {0, 0, 2.0, 1.0, 0.5},       // both below 50: a 50 x 50 area
    };
    for (const Case &c : cases) {
        const TFPoint g = FitFactors(c.w, c.h, c.ratio);
        EXPECT_DOUBLE_EQ(g.X, c.gx) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(g.Y, c.gy) << c.w << "x" << c.h;
    }
}

TEST(ViewMapping, TwelveStepsEachWayReachTheLimitsExactly)
{
    struct Dir { double (*step)(double); double limit; };
    const Dir dirs[] = {{ZoomInScaleFak, MinScaleFak}, {ZoomOutScaleFak, MaxScaleFak}};
    for (const Dir &d : dirs) {
        double v = FitScaleFak;
        for (int i = 1; i <= 12; ++i) {
            const double next = d.step(v);
            ASSERT_NE(next, v) << "step " << i;
            v = next;
            if (i % 2 == 0) { // even steps land on powers of two
                EXPECT_EQ(v, std::ldexp(1.0, d.limit < 64 ? 6 - i / 2 : 6 + i / 2));
            }
        }
        EXPECT_EQ(v, d.limit);
        EXPECT_EQ(d.step(v), v) << "a thirteenth step does nothing";
    }
    // Back and forth returns to the fitting value.
    EXPECT_EQ(ZoomOutScaleFak(ZoomInScaleFak(FitScaleFak)), FitScaleFak);
}

TEST(SheetGrid, SnappingTruncatesTowardsThePaperCorner)
{
    // A4 margins: 74 logical units left and bottom; 2 mm grid = 20 units.
    const TRect rand{74, 25, 25, 74};
    struct Case { int x, y, sx, sy; };
    const Case cases[] = {
        {74 + 39, 74 + 39, 74 + 20, 74 + 20}, // 3.9 mm -> 2 mm
        {74 + 40, 74 + 40, 74 + 40, 74 + 40}, // 4.0 mm -> 4 mm
        {74, 74, 74, 74},                     // the corner itself
        {74 + 19, 74 + 1, 74, 74},
        {74 - 39, 74 - 5, 74 - 20, 74},       // left of and below the paper: towards it
    };
    for (const Case &c : cases) {
        const TPoint p = SnapToGrid(TPoint{c.x, c.y}, rand, 20);
        EXPECT_EQ(p.X, c.sx) << c.x;
        EXPECT_EQ(p.Y, c.sy) << c.y;
    }
}

TEST(SheetGrid, WidthsBelowOneMillimetreAndDotWidening)
{
    EXPECT_EQ(GridLogical(2), 20);
    EXPECT_EQ(GridLogical(0), 10);
    EXPECT_EQ(GridLogical(-3), 10);
    // A zero grid must not divide by zero.
    EXPECT_EQ(SnapToGrid(TPoint{17, 33}, TRect{}, 0).X, 17);

    struct Case { int pixels, step; };
    const Case cases[] = {{0, 200}, {1, 200}, {2, 100}, {4, 100}, {5, 40}, {9, 40}, {10, 20}, {50, 20}};
    for (const Case &c : cases)
        EXPECT_EQ(GridDotStep(20, c.pixels), c.step) << c.pixels << " pixels";
}

TEST(MoveRule, TravelRoundsToTheNearestStepAndNoTravelChangesNothing)
{
    struct Case { int travel, step, expected; };
    const Case cases[] = {{0, 20, 0},   {9, 20, 0},    {10, 20, 20},  {-10, 20, -20}, {-9, 20, 0},
                          {31, 20, 40}, {-31, 20, -40}, {12, 25, 0},  {13, 25, 25},   {7, 0, 7}};
    for (const Case &c : cases) {
        EXPECT_EQ(GridTravel(TPoint{c.travel, 0}, c.step).X, c.expected) << c.travel << "/" << c.step;
        EXPECT_EQ(GridTravel(TPoint{0, c.travel}, c.step).Y, c.expected) << c.travel << "/" << c.step;
    }
    // No travel keeps the coordinate to the last bit; a stopped frame puts the box where it is.
    EXPECT_EQ(MovedCoordinate(17.93, 0, 100.0, false, 0.0), 17.93);
    EXPECT_DOUBLE_EQ(MovedCoordinate(17.93, 40, 100.0, false, 0.0), 18.33);
    EXPECT_EQ(MovedCoordinate(17.93, 40, 100.0, true, 16.0), 16.0);
}

TEST(MoveFrame, ClampingKeepsTheFrameOnThePaper)
{
    const TPaperEdges paper{74, 2174, 74, 3034};
    struct Case { TRect in; int left, bottom; };
    const Case cases[] = {
        {{1000, 500, 500, 1000}, 1000, 1000},   // inside: unchanged
        {{2000, 500, 500, 1000}, 1674, 1000},   // beyond the right edge: right edge on it
        {{10, 500, 500, 10}, 74, 74},           // left of and below the paper
        {{100, 4000, 3000, 100}, -826, -966},   // larger than the paper: right and top edge on it
        {{1000, 500, 500, 3000}, 1000, 2534},   // beyond the top
    };
    for (const Case &c : cases) {
        TRect r = c.in;
        ClampFrame(r, paper);
        EXPECT_EQ(r.Left, c.left);
        EXPECT_EQ(r.Bottom, c.bottom);
        EXPECT_EQ(r.Right, c.in.Right) << "the size stays";
        EXPECT_EQ(r.Top, c.in.Top);
    }
    const TRect corners = FrameCorners(TRect{100, 30, 50, 200});
    EXPECT_EQ(corners, (TRect{100, 230, 150, 200}));
}

TEST(BoxHitTest, TopBoxWinsAndEdgesCount)
{
    TEPSList list;
    auto add = [&](double x, double y, double w, double h) {
        auto b = std::make_unique<TEPSBox>(TFPoint{w, h});
        b->Orig = TFPoint{x, y};
        list.Add(QString(), std::move(b));
    };
    add(1.0, 1.0, 10.0, 10.0);
    add(5.0, 5.0, 10.0, 10.0);
    struct Case { double x, y; int hit; };
    const Case cases[] = {
        {7.0, 7.0, 1},    // overlap: the later one, drawn on top
        {12.0, 12.0, 1},
        {11.0, 4.0, 0},   // right edge of the first
        {3.0, 11.0, 0},   // top edge of the first
        {1.0, 1.0, 0},    // lower-left corner
        {15.0, 15.0, 1},
        {15.01, 10.0, -1},
        {0.5, 3.0, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HitBox(list, c.x, c.y), c.hit) << c.x << "/" << c.y;
    EXPECT_EQ(HitBox(TEPSList(), 1.0, 1.0), -1);
}

TEST(PositionText, OneDecimalWithTheLocaleSeparator)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(PositionText(10.5, 3.0), QStringLiteral(" 10,5 cm / 3,0 cm"));
    EXPECT_EQ(PositionText(0.0, 118.36), QStringLiteral(" 0,0 cm / 118,4 cm"));
    EXPECT_EQ(BoxSizeText(TFPoint{21.0, 29.6}), QStringLiteral("BBox:21,0x29,6"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(PositionText(2.25, 0.04), QStringLiteral(" 2.3 cm / 0.0 cm"));
    QLocale::setDefault(saved);
}

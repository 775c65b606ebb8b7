// Extreme input to the engine: every call ends after a bounded amount of work,
// converts nothing out of range (the sanitizer build checks), and leaves the
// engine in a usable state.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>

#include "PlotTestSupport.h"

namespace {

// Feeds the plotting engine NaN, infinities, integer limits and huge ranges, one named case per
// call or group of calls. Each case builds its own plot, runs a function on it, and has the ink it
// left judged by an expectation such as "nothing" or "axis line alone". The shared test body then
// requires finite text metrics and draws one ordinary line, so a case that corrupts lasting state
// fails even if its own picture was acceptable. The small helper functions set a scale and draw
// its axis, which keeps the case table to the numbers that matter.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// A field of 12 x 4 plot units, the user scale 1 along it from 1 to 11 cm.
struct TExtremePlot : TPixelPlot
{
    TExtremePlot() : TPixelPlot(12, 4)
    {
        // The user field spans 10 cm by 2 cm, and the cases draw at y = 2, its middle, so ticks or
        // labels on either side of a line land on blank rows and can be counted.
        Plot.DefUserField(1, 1, 11, 1, 3);
        Plot.SetAxisProp(0, 0.3, 0.02, 0.25, 0.17, 0.08);
    }
    // Inked pixels in the band of rows around plot height y.
    int InkNear(double y, int halfRows = 3) const
    {
        // Plot heights grow upwards and image rows downwards, at 100 pixels per cm: y = 2 in the
        // 400-row image is row 200, and halfRows = 2 then covers rows 198 to 202.
        const int row = Image.height() - int(std::lround(y * 100));
        int ink = 0;
        for (int r = row - halfRows; r <= row + halfRows; ++r)
            for (int x = 0; x < Image.width(); ++x)
                ink += Inked(Image, x, r);
        return ink;
    }
    // Row 200 with 200 rows to either side takes in the whole height of the image, so comparing
    // this with a narrow band shows whether there is ink outside the band.
    int Ink() const { return InkNear(2, 200); }
};

enum TExpect {
    exAnything,   // it ends; what it draws does not matter
    exNothing,    // nothing is drawn
    exAxisLine,   // the axis line at 2 cm alone: no ticks, no labels
    exDashesOnRow // dashes along 2 cm inside the field
};

struct TExtremeCase
{
    const char *Name;
    std::function<void(TPlotProbe &)> Call;
    TExpect Expect;
};

// Lives in the same namespace as TExtremeCase so that the test framework finds it by argument
// lookup and reports the name instead of the bytes of the struct.
void PrintTo(const TExtremeCase &c, std::ostream *os) { *os << c.Name; }

class Extremes : public ::testing::TestWithParam<TExtremeCase>
{
};

TEST_P(Extremes, EndAndLeaveTheEngineUsable)
{
    TExtremePlot p;
    // Runs before anything is measured; expectations inside a case's own function are evaluated
    // here as well.
    GetParam().Call(p.Plot);

    switch (GetParam().Expect) {
    case exAnything:
        break;
    case exNothing:
        EXPECT_EQ(p.Ink(), 0);
        break;
    case exAxisLine:
        EXPECT_GT(p.InkNear(2, 2), 0);
        // Equal counts mean that the ink is confined to the five rows around the axis line; a
        // single tick reaching further would make the total larger.
        EXPECT_EQ(p.Ink(), p.InkNear(2, 2)) << "ticks or labels beside the axis line";
        break;
    case exDashesOnRow: {
        const auto runs = InkRuns(p.Image, p.Image.height() - 200, 0, p.Image.width() - 1);
        // A solid line would form one run, so more than five proves that the dash pattern survived
        // the extreme end points.
        EXPECT_GT(runs.size(), 5u);
        EXPECT_EQ(p.Ink(), p.InkNear(2, 2));
        break;
    }
    }

    // A NaN or infinite height or angle left behind by a case would carry on into later text
    // output, so these are checked for each case, including those that set no text property.
    EXPECT_TRUE(std::isfinite(p.Plot.GetTextHeight()));
    EXPECT_TRUE(std::isfinite(p.Plot.GetTextAngle()));
    EXPECT_TRUE(std::isfinite(p.Plot.GetTextWidth(QStringLiteral("Wert 1,5"))));
    // Still draws: a solid line across the top row of the field.
    p.Image.fill(Qt::white);
    // Cases may leave a useless zoom, scroll position or pen width, so the mapping and width are
    // set afresh; the plot field is not, and a case that changes it has to put it back.
    p.Plot.SetScreenWindowEx(TPoint{p.Image.width(), p.Image.height()}, TPoint{0, 0}, TFPoint{1, 1});
    p.Plot.SetLineWidth(1);
    p.Plot.MoveA(1, 3.5);
    p.Plot.PlotLine(11, 3.5, clBlack, lsSolid, pmCopy);
    // The line is 10 cm long, about 1000 pixels on row 400 - 350 = 50; the limit of 900 leaves
    // room for the treatment of its ends.
    EXPECT_GT(p.InkNear(3.5, 1), 900);
}

// Style lsNone moves the current position without drawing, which gives the following PlotLine its
// starting point and leaves no ink to upset the expectation.
void From(TPlotProbe &p, double x, double y) { p.PlotLine(x, y, clBlack, lsNone, pmCopy); }

// Ticks must be bounded before they are looped over: 0 to 10 in steps of 1e-9 asks for 1e10 major
// ticks, and near 1e300 adding a step of 1 no longer changes a double, so a loop that accumulates
// would not end.
void LinearAxis(TPlotProbe &p, double from, double to, double step, int parts)
{
    p.DefUserScale(1, stLin, from, to);
    p.Axis(1, 2, step, parts, asBottom, 0);
}

// From 1e-300 to 1e300 is 600 decades, and the quotient of the two limits overflows a double,
// whereas the difference of their logarithms stays small.
void LogAxis(TPlotProbe &p, double from, double to)
{
    p.DefUserScale(1, stLog, from, to);
    p.Axis(1, 2, 1, 10, asBottom | asGrid, 0);
}

// Limits count days, with 46082 being 1 March 2026, so 1e12 lies far beyond any calendar date; the
// out-of-calendar cases expect the axis line without marks or labels.
void TimeAxis(TPlotProbe &p, double from, double to)
{
    p.DefTimeScale(from, to);
    p.TimeAxis(2, asGrid, clBlack);
}

// The framework accepts only letters, digits and underscores in these names and needs them unique,
// which is why the names in the table are written without spaces.
std::string CaseName(const ::testing::TestParamInfo<TExtremeCase> &info) { return info.param.Name; }

INSTANTIATE_TEST_SUITE_P(
    Calls, Extremes,
    ::testing::Values(
        TExtremeCase{"DashedLineToAFarPoint",
                     [](TPlotProbe &p) {
                         From(p, 1, 2);
                         // At a dash every 0.1 cm the full length would hold 1e13 dashes, so the
                         // work has to be limited to the stretch inside the field.
                         p.PlotLine(1e12, 2, clBlack, lsDashed, pmCopy);
                     },
                     exDashesOnRow},
        TExtremeCase{"DottedLineToTheLargestDouble",
                     [](TPlotProbe &p) {
                         From(p, 1, 2);
                         // Scaling this to logical units, 100 per cm, overflows to infinity, so it
                         // must be dealt with before any conversion to int.
                         p.PlotLine(std::numeric_limits<double>::max(), 2, clBlack, lsDotted, pmCopy);
                     },
                     exAnything},
        TExtremeCase{"DashedLineBetweenFarPointsAcrossTheField",
                     [](TPlotProbe &p) {
                         From(p, -1e9, 2);
                         // Both ends lie outside and only about 12 of 2e9 cm are visible, so
                         // neither end can serve as the place where drawing starts.
                         p.PlotLine(1e9, 2, clBlack, lsDashed, pmCopy);
                     },
                     exDashesOnRow},
        TExtremeCase{"DashedLineFarOutsideTheField",
                     [](TPlotProbe &p) {
                         From(p, -1e9, 1e9);
                         // Scale pins outside points to the field's edge; dashes worked out from
                         // pinned ends would appear along the top border, where this case wants
                         // none.
                         p.PlotLine(1e9, 1e9, clBlack, lsDashed, pmCopy);
                     },
                     exNothing},
        TExtremeCase{"DashedLineToNaN",
                     [](TPlotProbe &p) {
                         From(p, 1, 2);
                         p.PlotLine(NaN, 2, clBlack, lsDashed, pmCopy);
                         p.PlotLine(Inf, -Inf, clBlack, lsDotted, pmCopy);
                     },
                     exNothing},
        TExtremeCase{"LinearAxisWithATinyStep", [](TPlotProbe &p) { LinearAxis(p, 0, 10, 1e-9, 10); }, exAxisLine},
        TExtremeCase{"LinearAxisOverAHugeRange", [](TPlotProbe &p) { LinearAxis(p, 0, 1e300, 1, 10); },
                     exAxisLine},
        TExtremeCase{"LinearAxisOverAllDoubles",
                     [](TPlotProbe &p) { LinearAxis(p, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), 1e300, 2); },
                     exAnything},
        TExtremeCase{"LinearAxisWithTheSmallestPartCount", [](TPlotProbe &p) { LinearAxis(p, 0, 10, 2, INT_MIN); },
                     exAnything},
        TExtremeCase{"AxisOfTheSmallestScaleNumber", [](TPlotProbe &p) { p.Axis(INT_MIN, 2, 1, 10, asBottom, 0); },
                     exNothing},
        TExtremeCase{"LogAxisOverAllDoubles", [](TPlotProbe &p) { LogAxis(p, 1e-300, 1e300); }, exAnything},
        TExtremeCase{"LogAxisToInfinity", [](TPlotProbe &p) { LogAxis(p, 1, Inf); }, exNothing},
        TExtremeCase{"LogAxisFromTheSmallestDouble",
                     [](TPlotProbe &p) { LogAxis(p, std::numeric_limits<double>::denorm_min(), 10); }, exAnything},
        TExtremeCase{"TimeAxisPastTheCalendar", [](TPlotProbe &p) { TimeAxis(p, 1e12, 1e12 + 1); }, exAxisLine},
        TExtremeCase{"TimeAxisBeforeTheCalendar", [](TPlotProbe &p) { TimeAxis(p, -1e9, -1e9 + 40); }, exAxisLine},
        TExtremeCase{"TimeAxisOverAllDoubles", [](TPlotProbe &p) { TimeAxis(p, -1e300, 1e300); }, exAnything},
        TExtremeCase{"TimeAxisOverEightThousandYears", [](TPlotProbe &p) { TimeAxis(p, -600000, 2900000); },
                     exAnything},
        TExtremeCase{"TimeAxisOfNaN", [](TPlotProbe &p) { TimeAxis(p, NaN, NaN); }, exAnything},
        TExtremeCase{"TimeGridOfFarDates",
                     [](TPlotProbe &) {
                         TDateTime grob, zwg, fein, zwf;
                         int ifein;
                         for (const double a : {1e300, -1e300, NaN, 1e12}) {
                             // At 1e300 adding 1 changes nothing and the span is zero, while at
                             // 1e12 it is still one day; zwf must be nonzero in both, or stepping
                             // by it would not advance.
                             TPlot::TimeGrid(a, a + 1, grob, zwg, fein, zwf, ifein);
                             EXPECT_TRUE(std::isfinite(grob) && std::isfinite(fein) && zwf != 0) << a;
                         }
                     },
                     exNothing},
        TExtremeCase{"TextHeightsThatAreNoHeights",
                     [](TPlotProbe &p) {
                         p.SetTextHeight(NaN);
                         // NaN is replaced by a height of 0.5; the values set after it are covered
                         // by the finite checks in the test body.
                         EXPECT_FLOAT_EQ(p.TextHgt, 0.5f);
                         p.SetTextHeight(1e300);
                         p.SetTextHeight(-Inf);
                         p.SetTextSize(NaN);
                         p.SetTextSize(1e300);
                     },
                     exNothing},
        TExtremeCase{"TextDirectionsOfManyTurns",
                     [](TPlotProbe &p) {
                         // Neighbouring doubles at 1e30 are much further apart than 360, so taking
                         // off one turn at a time would not end; the 450 below reduces to 450 -
                         // 360 = 90.
                         p.SetTextDir(1e30);
                         p.SetTextDir(NaN);
                         p.SetTextDir(Inf);
                         p.SetTextDir(450);
                         EXPECT_FLOAT_EQ(p.TextAngle, 90.0f);
                         p.PlotColStr(6, 2, QStringLiteral("x"), false, 1, clBlack);
                     },
                     exAnything},
        TExtremeCase{"LineWidthsAtTheirLimits",
                     [](TPlotProbe &p) {
                         p.SetLineWidth(65535);
                         EXPECT_EQ(p.GetLineWidth(), 65535);
                         // Writes the pen width past SetLineWidth, so the limit of 65535 has to be
                         // applied when the width is read as well.
                         p.PlotCanvas->PenWidth = INT_MAX;
                         EXPECT_EQ(p.GetLineWidth(), 65535);
                         p.SetAxisProp(0, 0.3, 1e300, 0.25, 0.17, 0.08);
                         LinearAxis(p, 0, 10, 2, 2);
                         p.SetAxisProp(0, NaN, NaN, NaN, NaN, NaN);
                         TimeAxis(p, 46082.0, 46085.0);
                     },
                     exAnything},
        TExtremeCase{"ViewPointsAtTheIntegerLimits",
                     [](TPlotProbe &p) {
                         // Adding to or subtracting from coordinates at these limits overflows an
                         // int; the results are not compared, since the point is that the
                         // conversions stay in range.
                         for (const TPoint start : {TPoint{INT_MAX, INT_MIN}, TPoint{INT_MIN, INT_MAX}}) {
                             TPoint pt = start;
                             p.ViewToWindow(pt);
                             p.WindowToView(pt);
                         }
                     },
                     exNothing},
        TExtremeCase{"PenModeAndMarksAtTheIntegerLimits",
                     [](TPlotProbe &p) {
                         // A negative pen code moves the origin, but INT_MIN has no positive int
                         // counterpart, so its sign cannot simply be removed.
                         p.CPlot(1, 1, INT_MIN, INT_MIN);
                         p.CPlot(NaN, Inf, 2, 1);
                     },
                     exAnything},
        TExtremeCase{"ScreenWindowOfATinyZoom",
                     [](TPlotProbe &p) {
                         p.SetScreenWindowEx(TPoint{1200, 400}, TPoint{INT_MAX, INT_MIN}, TFPoint{1e-300, 1e-300});
                         p.SetScreenWindowEx(TPoint{1200, 400}, TPoint{0, 0}, TFPoint{1e300, NaN});
                         p.MoveA(1, 1);
                         p.DrawA(11, 3);
                     },
                     exAnything},
        TExtremeCase{"PlotFieldBeyondAnyPage",
                     [](TPlotProbe &p) {
                         p.SetPlotField(TFPoint{1e300, -1e300}, TFRect{NaN, 1e300, -1e300, Inf});
                         p.SetScreenWindowEx(TPoint{1200, 400}, TPoint{50, 50}, TFPoint{2, 2});
                         p.MoveA(1e300, -1e300);
                         p.PlotLine(NaN, 1, clBlack, lsDashed, pmCopy);
                         // Restores the 12 x 4 field, because the line drawn by the test body
                         // relies on it and the body resets only the screen window.
                         p.SetPlotField(TFPoint{12, 4}, TFRect{});
                     },
                     exAnything}),
    CaseName);

} // namespace

// Linear and logarithmic axes along the user scales, and spacing proposals.
#include "plot/Viviroz.h"

#include <algorithm>
#include <cmath>

#include "plot/PlotRounding.h"
#include "util/NumberUtils.h"

namespace {

// The most ticks one axis draws.
constexpr double MaxAxisTicks = 20000;

} // namespace

// Keeps the settings that later axis calls read. ADec is the digit count, with -999 for automatic;
// ADist is the gap between axis and label; ACoLen and AFiLen are the half lengths of major and
// minor ticks. AThick becomes a pen width only when an axis is drawn, multiplied by scx0.
void TPlot::SetAxisProp(int ADec, double ASize, double AThick, double ADist, double ACoLen,
                        double AFiLen)
{
    AxisProperties.Digits = ADec;
    AxisProperties.TSz = ASize;
    AxisProperties.LnTh = AThick;
    AxisProperties.Abst = ADist;
    AxisProperties.XG = ACoLen;
    AxisProperties.XF = AFiLen;
}

// asPrefix wins over asFixed when both are set; with neither, FloatToPlotStr chooses the form.
QString TPlot::AxisLabel(double v, int d, TAxisStyles AxStyle) const
{
    if (AxStyle & asPrefix)
        return FormatPrefixed(d, QString(), QLatin1Char(','), v);
    if (AxStyle & asFixed)
        return FormatDigits(d, QLatin1Char(','), v);
    return FloatToPlotStr(v, d);
}

// Draws a tick across the axis, HalfLen to each side of Pos. Pen code 3 moves to the first end, 2
// draws to the second, so the pen is left off the axis afterwards.
void TPlot::AxisTick(bool Vertical, double Pos, double p, double HalfLen)
{
    if (Vertical) {
        CPlot(Pos - HalfLen, p, 3, 0);
        CPlot(Pos + HalfLen, p, 2, 0);
    } else {
        CPlot(p, Pos - HalfLen, 3, 0);
        CPlot(p, Pos + HalfLen, 2, 0);
    }
}

void TPlot::AxisGridLine(bool Vertical, double p)
{
    if (Vertical) {
        CPlot(UserField.Left, p, 3, 0);
        CPlot(UserField.Right, p, 2, 0);
    } else {
        CPlot(p, UserField.Top, 3, 0);
        CPlot(p, UserField.Bottom, 2, 0);
    }
}

// asTop and asRight act alike: either one puts the label at Pos + dist instead of Pos - dist.
// Rotation changes only the alignment code here; the text direction itself was set by PlotColAxis.
void TPlot::AxisLabelAt(bool Vertical, double Pos, double p, TAxisStyles AxStyle, const QString &Text,
                        TColor Farbe)
{
    const double dist = AxisProperties.Abst;
    const bool other = (AxStyle & (asTop | asRight)) != 0;
    const bool rotated = Vertical && (AxStyle & asRotate);
    if (!Vertical) {
        if (other)
            PlotColStr(p, Pos + dist, Text, true, 4, Farbe);
        else
            PlotColStr(p, Pos - dist, Text, true, 6, Farbe);
    } else if (other) {
        PlotColStr(Pos + dist, p, Text, true, rotated ? 6 : 2, Farbe);
    } else {
        PlotColStr(Pos - dist, p, Text, true, rotated ? 4 : 8, Farbe);
    }
}

// Draws one axis with its own pen and text settings and puts the former ones back. The sign of
// varNr is ignored, and a number outside 1 to 8 draws nothing. Grob and Teil matter only for a
// linear scale; a logarithmic one takes its steps from LogRowFor.
void TPlot::PlotColAxis(int varNr, double Pos, double Grob, int Teil, TAxisStyles AxStyle, TColor Farbe)
{
    const TColor oldColor = PenColor();
    const int oldWidth = PlotCanvas ? PlotCanvas->PenWidth : 0;
    if (PlotCanvas) {
        PlotCanvas->PenColor = Farbe;
        PlotCanvas->PenWidth = BoundedRound(scx0 * AxisProperties.LnTh);
    }
    const TFontStyles oldStyle = TextStyle;
    const float oldHgt = TextHgt, oldAngle = TextAngle;
    const int k = BoundedAbs(varNr);
    const bool labels = (AxStyle & asNoText) == 0;
    if (k >= 1 && k <= 8) {
        const bool vertical = !Xsc[k - 1].hor;
        if (labels) {
            SetTextHeight(AxisProperties.TSz);
            SetTextStyle(0);
            SetTextDir(((AxStyle & asRotate) && vertical) ? 90.0 : 0.0);
        }
        if (Teil == 0)
            Teil = 10;
        if (Xsc[k - 1].lin)
            LinearTicks(k, Pos, Grob, Teil, AxStyle, labels, vertical, Farbe);
        else
            LogTicks(k, Pos, AxStyle, labels, vertical, Farbe);
    }
    if (PlotCanvas) {
        PlotCanvas->PenColor = oldColor;
        PlotCanvas->PenWidth = oldWidth;
    }
    // The same condition as for setting them, so text settings are restored just when they were
    // changed.
    if (labels && k >= 1 && k <= 8) {
        TextStyle = oldStyle;
        TextHgt = oldHgt;
        TextAngle = oldAngle;
    }
}

void TPlot::Axis(int varNr, double Pos, double Grob, int Teil, TAxisStyles AxStyle, std::uint16_t TPFarbe)
{
    PlotColAxis(varNr, Pos, Grob, Teil, AxStyle, PlotColor(TPFarbe));
}

// Walks the axis in minor steps u = |Grob| / |Teil| and makes each multiple of Grob a major tick.
// For a scale 0 to 10 with Grob 5 and Teil 5, u is 1, f0 is -1 and f1 is 10; -1 is skipped, 0, 5
// and 10 become major ticks, the rest minor ones.
void TPlot::LinearTicks(int k, double Pos, double Grob, int Teil, TAxisStyles AxStyle, bool Labels,
                        bool Vertical, TColor Farbe)
{
    const TUserScale &sc = Xsc[k - 1];
    const double g = std::fabs(Grob);
    const double u = g / BoundedAbs(Teil);
    // Written as a negation so that NaN is caught as well.
    if (!(u > 0) || !std::isfinite(u))
        return; // a major step of 0 has no ticks
    // A reversed scale gets its ticks like a forward one.
    const double a = std::min(sc.scanf, sc.scend), b = std::max(sc.scanf, sc.scend);
    const double f0 = std::floor(a / u - 0.1), f1 = std::floor(b / u + 0.1);
    // Beyond a bound the ticks would only blacken the axis (and take minutes):
    // then the axis is drawn without them.
    const double count = std::fabs(f1 - f0);
    // With -1 the loop below does not run, and only the axis line is drawn.
    const long n = count <= MaxAxisTicks ? long(count) : -1;
    // Automatic digits from the scale's middle; a scale centred on 0 (whose
    // logarithm is not finite) takes the fewest.
    int d = AxisProperties.Digits;
    // For a scale 0 to 10 with step 5 this is log10(2 * 10 / 5) + 1 = 1.6, hence 2 digits. The
    // clamp keeps the conversion to int in range.
    if (d == -999) {
        const double l = std::log10(std::fabs(2 * (sc.scanf + sc.scend) / g)) + 1;
        d = std::isfinite(l) ? int(std::nearbyint(std::clamp(l, -30.0, 30.0))) : 0;
    }
    // Candidates are sums of steps; a value on the scale's end must not fall off by rounding.
    const double eps = 1e-9 * u;
    for (long i = 0; i <= n; ++i) {
        double v = f0 * u + i * u;
        if (v < a - eps || v > b + eps)
            continue;
        const double p = UserScale(k, v);
        // r is the distance from the last multiple of g towards zero. The factor 1.000001 keeps a
        // quotient such as 2.9999999 from being cut to 2, which would turn a major tick into a
        // minor one.
        const double r = v - g * std::trunc(1.000001 * v / g);
        if (std::fabs(r) < 0.5 * u) {
            // A sum of steps may miss zero by a rounding remainder, which the label would show. p
            // is already computed, so the tick stays where it was.
            if (std::fabs(v) < 0.1 * u)
                v = 0.0;
            if (AxStyle & asGrid)
                AxisGridLine(Vertical, p);
            AxisTick(Vertical, Pos, p, AxisProperties.XG);
            if (Labels && !((AxStyle & asNoZero) && std::fabs(v) < u))
                AxisLabelAt(Vertical, Pos, p, AxStyle, AxisLabel(v, d, AxStyle), Farbe);
        } else {
            AxisTick(Vertical, Pos, p, AxisProperties.XF);
        }
    }
    if (Vertical) {
        CPlot(Pos, UserField.Top, 3, 0);
        CPlot(Pos, UserField.Bottom, 2, 0);
    } else {
        CPlot(UserField.Right, Pos, 3, 0);
        CPlot(UserField.Left, Pos, 2, 0);
    }
}

namespace {

// How one decade is divided: step i stands at 1 + i * D times the decade's start, for i from 0 to
// N, and is followed by S1 or S2 minor ticks at distances of E1 or E2.
struct TLogRow
{
    int N;
    double D;
    int Split;       // steps below Split use S1/E1, the others S2/E2
    int S1;
    double E1;
    int S2;
    double E2;
    int LabelSplit;  // steps below it are all labelled
    int LabelEvery;  // of the others only multiples of it; 0 = none
};

// The smaller the ratio q of the scale's ends, the finer the row. For q = 50, m is 2 and the row
// has major ticks at 1 to 9, labels at 1 to 5 only, and minor ticks every 0.2 below 6 and every
// 0.5 from there.
TLogRow LogRowFor(double q, int m)
{
    if (q <= 2)
        return {89, 0.1, 25, 3, 0.025, 1, 0.05, 25, 2};
    if (q <= 5)
        return {44, 0.2, 12, 3, 0.05, 1, 0.1, 12, 5};
    if (q <= 20)
        return {17, 0.5, 5, 4, 0.1, 1, 0.25, 5, 2};
    if (q <= 100 && m == 2)
        return {8, 1.0, 5, 4, 0.2, 1, 0.5, 5, 0};
    if (q <= 100)
        return {8, 1.0, 5, 9, 0.1, 4, 0.2, 9, 1};
    if (q <= 500000)
        return {1, 4.0, 1, 7, 0.5, 4, 1.0, 2, 1};
    return {0, 9.0, 1, 9, 1.0, 9, 1.0, 1, 1};
}

} // namespace

// Draws the axis line piece by piece: pen 2 draws along the axis to the tick, the tick leads the
// pen away, and pen 3 brings it back to where the next piece begins. Without that return the line
// would start from the tick's end or a label.
void TPlot::LogTicks(int k, double Pos, TAxisStyles AxStyle, bool Labels, bool Vertical, TColor Farbe)
{
    const TUserScale &sc = Xsc[k - 1];
    const double lo = std::min(sc.scanf, sc.scend), hi = std::max(sc.scanf, sc.scend);
    if (!(lo > 0) || !std::isfinite(hi))
        return; // a logarithmic scale needs positive, finite values
    const int d = AxisProperties.Digits == -999 ? 0 : AxisProperties.Digits;
    const double q = hi / lo;
    if (!std::isfinite(q))
        return;
    // Enough decades to pass the upper end: for 2 to 300, q is 150 and m is 3, so the loop tries
    // the decades 1, 10, 100 and 1000, and the range test drops what lies outside.
    const int m = int(std::trunc(std::log10(q))) + 1;
    // The 0.001 keeps a lower end that is a power of ten in its own decade when its logarithm
    // comes out slightly too small.
    const int e0 = int(std::nearbyint(std::floor(std::log10(lo) + 0.001)));
    const TLogRow row = LogRowFor(q, m);
    auto axisPoint = [&](double p, int pen) {
        if (Vertical)
            CPlot(Pos, p, pen, 0);
        else
            CPlot(p, Pos, pen, 0);
    };
    if (Vertical)
        CPlot(Pos, UserField.Bottom, 3, 0);
    else
        CPlot(UserField.Left, Pos, 3, 0);
    // The ends of the scale belong to it, as on a linear axis.
    const double eps = 1e-9;
    for (int j = 0; j <= m; ++j) {
        const double decade = std::pow(10.0, j + e0);
        for (int i = 0; i <= row.N; ++i) {
            const int S = i < row.Split ? row.S1 : row.S2;
            const double E = i < row.Split ? row.E1 : row.E2;
            for (int s = 0; s <= S; ++s) {
                const double v = decade * (1 + i * row.D + s * E);
                // The tolerance is relative because the values may span many decades.
                if (v < lo * (1 - eps) || v > hi * (1 + eps))
                    continue;
                const double p = UserScale(k, v);
                axisPoint(p, 2);
                if (s == 0) {
                    AxisTick(Vertical, Pos, p, AxisProperties.XG);
                    if (AxStyle & asGrid)
                        AxisGridLine(Vertical, p);
                    const bool labelled = i < row.LabelSplit ||
                                          (row.LabelEvery > 0 && i % row.LabelEvery == 0);
                    if (Labels && labelled)
                        AxisLabelAt(Vertical, Pos, p, AxStyle, AxisLabel(v, d, AxStyle), Farbe);
                } else {
                    AxisTick(Vertical, Pos, p, AxisProperties.XF);
                }
                axisPoint(p, 3);
            }
        }
    }
    if (Vertical)
        CPlot(Pos, UserField.Top, 2, 0);
    else
        CPlot(UserField.Right, Pos, 2, 0);
}

// Proposes a major step of 0.5, 1 or 2 times a power of ten that divides the range into about two
// to six parts: range 20 gives 5, range 3 gives 1, range 10 gives 2. An unknown scale or an empty
// range gives 1.
double TPlot::GetGrid(int varNr) const
{
    const TUserScale *s = ScaleOf(varNr);
    if (!s)
        return 1.0;
    const double r = std::fabs(s->scend - s->scanf);
    if (!(r > 0))
        return 1.0;
    // The 0.05 counts ranges up to about 1.12 times a power of ten with the decade below, so 10 is
    // taken as ten times 1.
    const double e = std::pow(10.0, std::floor(std::log10(r) - 0.05));
    if (r / e <= 2.1)
        return 0.5 * e;
    if (r / e <= 5.1)
        return e;
    return 2 * e;
}

// Proposes how many minor steps a major step Grob gets, from its scaled length measured in half
// lengths of a minor tick: up to 8 gives 2, up to 15 gives 5, above that 10. With scfak 2, Grob 10
// and XF 2 the ratio is 10, so 5.
int TPlot::GetFGrid(int varNr, double Grob) const
{
    const TUserScale *s = ScaleOf(varNr);
    if (!s)
        return 10;
    const double a = std::fabs(s->scfak * Grob / AxisProperties.XF);
    if (a <= 8)
        return 2;
    if (a <= 15)
        return 5;
    return 10;
}

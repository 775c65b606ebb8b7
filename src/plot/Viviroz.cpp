/*
 * Turns plot coordinates in cm or inches into integer logical units, 100 to the plot unit, and
 * sets up the canvas window that shows them. SetPlotField comes first, as the screen mappings,
 * Scale and the user field build on its rectangles. DefUserField then marks out an area and
 * DefUserScale ties a data range to it, after which UserScale gives a plot coordinate and CScale a
 * logical point. Without a canvas the mapping calls do nothing, while the arithmetic still works.
 */
#include "plot/Viviroz.h"

#include "plot/PlotRounding.h"

#include <cmath>

namespace {

// Plot units to logical units: nearest integer, halves to even.
int RoundEven(double v) { return BoundedRound(v); }

const TAxis MetricAxis{-999, 0.25, 0.17, 0.08, 0.3, 0.03};
const TAxis EnglishAxis{-999, 0.1, 0.06, 0.02, 0.12, 0.01};

// Logical units per metre: 0.1 mm, or 0.01 inch.
double LogicalPerMetre(TUnits u) { return u == unMetric ? 10000.0 : 10000.0 / 2.54; }

} // namespace

TPlot::TPlot(TPlotCanvas *NewCanvas) : PlotCanvas(NewCanvas)
{
    InitDefaults();
    if (PlotCanvas)
        PlotCanvas->Font.Name = FFontName;
}

TPlot::TPlot() { InitDefaults(); }

TPlot::~TPlot() = default;

void TPlot::InitDefaults()
{
    scx0 = scy0 = 100.0;
    TextHgt = 0.5f;
    TextAngle = 0.0f;
    TextStyle = 0;
    RotReverse = false;
    TextBackMode = false;
    FontChange = true;
    PlotUnits = unMetric;
    AxisProperties = MetricAxis;
    // Factor 1 and offset 0 make an undefined scale the identity: UserScale(1, 7.5) gives 7.5
    // until DefUserScale is called.
    const TUserScale def{true, true, 10.0, 0.0, 1.0, 0.0};
    Tsc = def;
    for (TUserScale &s : Xsc)
        s = def;
    Fac = TFPoint{0.0, 0.0};
    SymbolHeight = 0.0;
}

void TPlot::LoadAxisDefaults() { AxisProperties = PlotUnits == unMetric ? MetricAxis : EnglishAxis; }

TColor TPlot::PenColor() const { return PlotCanvas ? PlotCanvas->PenColor : 0; }

void TPlot::WritePenColor(TColor Value)
{
    if (PlotCanvas)
        PlotCanvas->PenColor = Value;
}

void TPlot::WriteBackColor(TColor Value)
{
    ActBgColor = Value;
    if (PlotCanvas)
        PlotCanvas->BrushColor = Value;
}

void TPlot::SetUnits(TUnits Value)
{
    PlotUnits = Value;
    if (!PlotCanvas)
        return;
    // The old origin is handed back to the new mapping, so the window keeps its start.
    // AxisProperties set by the caller are overwritten afterwards.
    TPoint org = PlotCanvas->WindowOrg();
    PlotCanvas->SetPhysicalMapping(LogicalPerMetre(PlotUnits), org.X, org.Y);
    LoadAxisDefaults();
}

QString TPlot::GetTextFont() const { return PlotCanvas ? PlotCanvas->Font.Name : FFontName; }

const TUserScale *TPlot::ScaleOf(int varNr) const
{
    if (varNr < 1 || varNr > 8)
        return nullptr;
    return &Xsc[varNr - 1];
}

const TUserScale &TPlot::GetUserScaleDef(int varNr) const
{
    const TUserScale *s = ScaleOf(varNr);
    return s ? *s : Tsc;
}

void TPlot::GetPaperSize(const QPageLayout *APrinter, double &Width, double &Height) const
{
    if (!APrinter) {
        Width = 29.48;
        Height = 21.0;
    } else {
        QRectF r = APrinter->paintRect(QPageLayout::Millimeter);
        Width = r.width() > 0 ? r.width() / 10.0 : 29.4;
        Height = r.height() > 0 ? r.height() / 10.0 : 21.0;
    }
    if (PlotUnits == unEnglish) {
        Width /= 2.54;
        Height /= 2.54;
    }
}

void TPlot::GetDefMargins(QPageLayout::Orientation Orientation, TFRect &Margin) const
{
    const double m = PlotUnits == unMetric ? 1.0 : 0.4;
    if (Orientation == QPageLayout::Landscape)
        Margin = TFRect{0.0, m, 0.0, 0.0};
    else
        Margin = TFRect{m, 0.0, 0.0, 0.0};
}

// ASize is the paper, ARand the margin widths, and y counts from the lower edge. With a height of
// 21 and a top margin of 1, WindField.Top is 2000 and PaperField.Top 2100. UserField is reset to
// the whole field, so DefUserField has to come after this call.
void TPlot::SetPlotField(const TFPoint &ASize, const TFRect &ARand)
{
    PlotField.Left = ARand.Left;
    PlotField.Top = ASize.Y - ARand.Top;
    PlotField.Right = ASize.X - ARand.Right;
    PlotField.Bottom = ARand.Bottom;
    UserField = PlotField;
    WindField = TRect{RoundEven(PlotField.Left * scx0), RoundEven(PlotField.Top * scy0),
                      RoundEven(PlotField.Right * scx0), RoundEven(PlotField.Bottom * scy0)};
    WindRand = TRect{RoundEven(ARand.Left * scx0), RoundEven(ARand.Top * scy0),
                     RoundEven(ARand.Right * scx0), RoundEven(ARand.Bottom * scy0)};
    PaperField = TRect{0, RoundEven(ASize.Y * scy0), RoundEven(ASize.X * scx0), 0};
}

void TPlot::SetPrintWindow(TShowMargin ShowRand)
{
    if (!PlotCanvas)
        return;
    if (ShowRand == shMargin)
        PlotCanvas->SetPhysicalMapping(LogicalPerMetre(PlotUnits), PaperField.Left, PaperField.Top);
    else
        PlotCanvas->SetPhysicalMapping(LogicalPerMetre(PlotUnits), WindField.Left, WindField.Top);
}

void TPlot::SetClipWindow(const TRect &Rect)
{
    if (PlotCanvas)
        PlotCanvas->SetPhysicalMapping(LogicalPerMetre(unMetric), Rect.Left, Rect.Top);
}

void TPlot::SetScreenWindow(TShowMargin ShowRand, TPoint Size)
{
    if (!PlotCanvas)
        return;
    const TRect &r = ShowRand == shMargin ? PaperField : WindField;
    // The height is Bottom minus Top and so negative, which turns upward y into the downward y of
    // the device.
    PlotCanvas->SetMapping(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top, 0, 0, Size.X, Size.Y);
    // Ratio compares the horizontal scale with the vertical: a field of 20 by 10 in 400 by 200
    // pixels gives 400 * 10 / (200 * 20) = 1, undistorted. A zero height or width leaves the old
    // value.
    const double w = PlotField.Right - PlotField.Left;
    if (Size.Y != 0 && w != 0)
        Ratio = double(Size.X) * (PlotField.Top - PlotField.Bottom) / (double(Size.Y) * w);
}

void TPlot::SetScreenWindowEx(TPoint WinSize, TPoint Origin, const TFPoint &Zoom)
{
    SetScreenWindowEx(WinSize, TFPoint{double(Origin.X), double(Origin.Y)}, Zoom);
}

void TPlot::SetScreenWindowEx(TPoint WinSize, const TFPoint &Origin, const TFPoint &Zoom)
{
    if (!PlotCanvas)
        return;
    // A zero or negative zoom would give an empty window; show the whole field instead.
    const double zx = Zoom.X > 0 ? Zoom.X : 1.0;
    const double zy = Zoom.Y > 0 ? Zoom.Y : 1.0;
    const int dx = WindField.Right - WindField.Left;
    const int dy = WindField.Bottom - WindField.Top; // negative
    // The zoom shrinks the window, and Origin, in per cent, moves it over the remainder. With dx =
    // 2000, zoom 2 and Origin.X 50, c is 1000, sx 1000 and d 500, so units 500 to 1500 show. A
    // zoom below 1 leaves nothing to scroll.
    int c = RoundEven(dx / zx);
    const int sx = c < dx ? dx - c : 0;
    const int d = RoundEven(Origin.X / 100.0 * sx);
    int ey = RoundEven(dy / zy);
    // Heights are negative, so the comparison is reversed: dy = -1000 at zoom 2 gives ey = -500
    // and sy = -500, and Origin.Y 100 moves the window's top down by 500.
    const int sy = ey > dy ? dy - ey : 0;
    const int e = RoundEven(Origin.Y / 100.0 * sy);
    // A large zoom can round the extent to 0; one unit with the right sign keeps the window from
    // being empty.
    if (c == 0)
        c = 1;
    if (ey == 0)
        ey = -1;
    PlotCanvas->SetMapping(WindField.Left + d, WindField.Top + e, c, ey, 0, 0,
                           WinSize.X != 0 ? WinSize.X : 1, WinSize.Y != 0 ? WinSize.Y : 1);
    const double w = PlotField.Right - PlotField.Left;
    if (WinSize.Y != 0 && w != 0)
        Ratio = double(WinSize.X) * (PlotField.Top - PlotField.Bottom) / (double(WinSize.Y) * w);
}

void TPlot::GetActWindow(std::uint16_t &x, std::uint16_t &y) const
{
    if (!PlotCanvas) {
        x = y = 0;
        return;
    }
    TPoint ext = PlotCanvas->WindowExt();
    // Only the low 16 bits are kept, so an extent of -1000 arrives as 64536.
    x = std::uint16_t(ext.X & 0xFFFF);
    y = std::uint16_t(ext.Y & 0xFFFF);
}

void TPlot::ViewToWindow(TPoint &Pt) const
{
    if (PlotCanvas)
        Pt = PlotCanvas->DPtoLP(Pt);
}

void TPlot::WindowToView(TPoint &Pt) const
{
    if (PlotCanvas)
        Pt = PlotCanvas->LPtoDP(Pt);
}

void TPlot::RawScale(double x, double y, int &gx, int &gy) const
{
    gx = RoundEven(x * scx0);
    gy = RoundEven(y * scy0);
}

// Clamps to WindField, so a point outside lands on the edge and InvScale cannot bring it back;
// RawScale keeps it. Before SetPlotField the field is all zero and every point becomes 0, 0.
void TPlot::Scale(double x, double y, int &gx, int &gy) const
{
    RawScale(x, y, gx, gy);
    if (gx < WindField.Left)
        gx = WindField.Left;
    if (gx > WindField.Right)
        gx = WindField.Right;
    if (gy < WindField.Bottom)
        gy = WindField.Bottom;
    if (gy > WindField.Top)
        gy = WindField.Top;
}

void TPlot::InvScale(int gx, int gy, double &x, double &y) const
{
    x = gx / scx0;
    y = gy / scy0;
}

void TPlot::CScale(double X, double Y, int &IX, int &IY) const
{
    Scale(X + UserOrigin.X, Y + UserOrigin.Y, IX, IY);
}

void TPlot::InvCScale(int ix, int iy, double &x, double &y) const
{
    InvScale(ix, iy, x, y);
    x -= UserOrigin.X;
    y -= UserOrigin.Y;
}

void TPlot::DefUserField(int Mode, double XL, double XR, double YU, double YO)
{
    if (Mode == 1) {
        UserField = TFRect{XL, YO, XR, YU};
    } else {
        // Here the arguments are distances inward from the plot field's edges, whereas Mode 1
        // takes them as the edges themselves. The result is relative to UserOrigin, which CScale
        // adds again.
        UserField.Left = PlotField.Left + XL - UserOrigin.X;
        UserField.Right = PlotField.Right - XR - UserOrigin.X;
        UserField.Bottom = PlotField.Bottom + YU - UserOrigin.Y;
        UserField.Top = PlotField.Top - YO - UserOrigin.Y;
    }
}

void TPlot::DefUserScale(int varNr, TScaleTypes ScalTyp, double XLL, double XUR)
{
    varNr = BoundedAbs(varNr);
    if (varNr < 1 || varNr > 8)
        return;
    TUserScale &s = Xsc[varNr - 1];
    const bool vert = (ScalTyp & stVert) != 0;
    const double lo = vert ? UserField.Bottom : UserField.Left;
    const double hi = vert ? UserField.Top : UserField.Right;
    s.lin = (ScalTyp & stLog) == 0;
    s.hor = !vert;
    // The field's edges are worked in now, so a later DefUserField does not move this scale. For a
    // field from 2 to 12 and data 0 to 100, scfak is 0.1 and scoff 2, which puts 50 at 7. XLL and
    // XUR must differ.
    if (s.lin) {
        s.scfak = (hi - lo) / (XUR - XLL);
        s.scoff = lo - XLL * s.scfak;
    } else {
        // Data 1 to 100 over the same field gives 10 / 2 = 5 per decade, and 10 lands at 7. Both
        // limits must be positive.
        s.scfak = (hi - lo) / std::log10(XUR / XLL);
        s.scoff = lo - std::log10(XLL) * s.scfak;
    }
    s.scanf = XLL;
    s.scend = XUR;
}

double TPlot::UserScale(int varNr, double Val) const
{
    const TUserScale *s = ScaleOf(varNr);
    if (!s)
        return 1.0;
    const double v = s->lin ? Val : std::log10(Val);
    return v * s->scfak + s->scoff;
}

// Leaves out the offset and so gives a length, not a position; on a logarithmic scale a Val of 10
// yields one decade.
double TPlot::RelUserScale(int varNr, double Val) const
{
    const TUserScale *s = ScaleOf(varNr);
    if (!s)
        return 1.0;
    const double v = s->lin ? Val : std::log10(Val);
    return v * s->scfak;
}

double TPlot::InvUserScale(int varNr, double Val) const
{
    const TUserScale *s = ScaleOf(varNr);
    if (!s)
        return 1.0;
    const double v = (Val - s->scoff) / s->scfak;
    return s->lin ? v : std::pow(10.0, v);
}

bool TPlot::InUserRange(int varNr, double &Val) const
{
    const TUserScale *s = ScaleOf(varNr);
    if (!s)
        return false;
    // A scale may run downwards, so the limits are ordered first. With 10 down to 0, a Val of 12
    // is changed to 10 and the result is false.
    const double lo = std::min(s->scanf, s->scend), hi = std::max(s->scanf, s->scend);
    if (Val < lo) {
        Val = lo;
        return false;
    }
    if (Val > hi) {
        Val = hi;
        return false;
    }
    return true;
}

double TPlot::GetUserMinValue(int varNr) const
{
    const TUserScale *s = ScaleOf(varNr);
    return s ? s->scanf : 0.0;
}

double TPlot::GetUserMaxValue(int varNr) const
{
    const TUserScale *s = ScaleOf(varNr);
    return s ? s->scend : 10.0;
}

void TPlot::BeginPaint()
{
    if (PlotCanvas)
        PlotCanvas->BeginPaint();
}

void TPlot::EndPaint()
{
    if (PlotCanvas)
        PlotCanvas->EndPaint();
}

// Starting a drawing, colours, lines, marks, areas and pictures.
#include "plot/Viviroz.h"
#include "plot/PlotRounding.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

// CPlot keeps the edges of UserField relative to UserOrigin, so the origin is added back before it
// is zeroed. After an origin move to X = 3 a left edge of 0 reads -3, and -3 + 3 gives 0 again.
// Zeroing first would lose the shift.
void TPlot::InitPlot(bool Clear, TColor Col)
{
    UserField.Left += UserOrigin.X;
    UserField.Right += UserOrigin.X;
    UserField.Top += UserOrigin.Y;
    UserField.Bottom += UserOrigin.Y;
    UserOrigin = Offset = Posit = TFPoint{0.0, 0.0};
    Fac = TFPoint{1.0, 1.0};
    PenStat = 3;
    ActBgColor = Col;
    // Pen, font, brush and symbol size are reset only here; without a canvas, or with Clear false,
    // they keep their earlier values.
    if (PlotCanvas && Clear) {
        TPlotCanvas &c = *PlotCanvas;
        // Flips the 24 colour bits so that the pen contrasts with the background: white gives
        // black.
        c.PenColor = Col ^ 0xFFFFFF;
        c.PenWidth = 1;
        c.PenStyle = psSolid;
        c.PenMode = pmCopy;
        TextHgt = 0.5f;
        TextStyle = 0;
        TextAngle = 0.0f;
        c.Font.Name = QStringLiteral("Arial");
        c.Font.Height = BoundedRound(TextHgt * scy0);
        c.Font.Style = 0;
        c.Font.Weight = 400;
        c.Font.Escapement = 0;
        FontChange = true;
        c.BrushColor = Col;
        c.BrushStyle = bsSolid;
        SymbolHeight = 0.4;
        c.FillRect(WindField);
    }
    MoveA(0.0, 0.0);
}

// SetBackColor goes first because it limits the number to 15; the colour passed on is then looked
// up from the limited number.
void TPlot::StartPlot(bool Clear, std::uint16_t BakCol)
{
    SetBackColor(BakCol);
    InitPlot(Clear, PlotColor(ActBgTPFarbe));
}

void TPlot::SetColor(std::uint16_t TPFarbe)
{
    if (PlotCanvas)
        PlotCanvas->PenColor = PlotColor(TPFarbe);
}

// Only records the background for later use and paints nothing. The return value is the number
// really in force, so 20 comes back as 15.
std::uint16_t TPlot::SetBackColor(std::uint16_t TPFarbe)
{
    ActBgTPFarbe = TPFarbe > 15 ? 15 : TPFarbe;
    ActBgColor = PlotColor(ActBgTPFarbe);
    return ActBgTPFarbe;
}

void TPlot::SetLineStyle(std::uint16_t Typ)
{
    if (!PlotCanvas)
        return;
    // The position in this table is the public style number, so the order must not change. Numbers
    // above 4 fall back to solid.
    static const TPenStyle styles[] = {psSolid, psDot, psDashDot, psDash, psDashDotDot};
    PlotCanvas->PenStyle = Typ <= 4 ? styles[Typ] : psSolid;
}

// The width is in hundredths of a plot unit, and what comes back is the rounded pen width. With
// scx0 = 50, setting 5 gives 2.5, which rounds to 2 logical units and reads back as 4.
std::uint16_t TPlot::GetLineWidth() const
{
    if (!PlotCanvas)
        return 0;
    return BoundedRound16(PlotCanvas->PenWidth * 100.0 / scx0);
}

void TPlot::SetLineWidth(std::uint16_t Width)
{
    if (PlotCanvas)
        PlotCanvas->PenWidth = BoundedRound(Width * scx0 / 100.0);
}

void TPlot::MoveA(double X, double Y)
{
    if (!PlotCanvas)
        return;
    int gx, gy;
    Scale(X, Y, gx, gy);
    PlotCanvas->MoveTo(gx, gy);
}

// Draws from the canvas's own pen position, not from Posit. Neither this method nor MoveA updates
// Posit; CPlot and PlotLine do that themselves.
void TPlot::DrawA(double X, double Y)
{
    if (!PlotCanvas)
        return;
    int gx, gy;
    Scale(X, Y, gx, gy);
    PlotCanvas->LineTo(gx, gy);
}

// The size of PenMode picks the action: 1 repeats the last state, 2 draws, 3 moves. Adding 10
// means the point is a data value to be scaled, and a negative sign makes the point the new
// origin. So -12 scales the value, draws to it and puts the origin there.
void TPlot::CPlot(double XIN, double YIN, int PenMode, int Mark)
{
    int a = BoundedAbs(PenMode);
    double x = XIN, y = YIN;
    if (a > 10) {
        // With Offset.X = 10 and Fac.X = 5 a data value of 30 becomes 4 plot units.
        a -= 10;
        // A zero factor would divide by zero; such a point keeps its data value.
        if (Fac.X != 0)
            x = (XIN - Offset.X) / Fac.X;
        if (Fac.Y != 0)
            y = (YIN - Offset.Y) / Fac.Y;
    }
    // Added after the data scaling, so Offset and Fac describe positions relative to the current
    // origin.
    x += UserOrigin.X;
    y += UserOrigin.Y;
    switch (a) {
    case 1:
        // Code 1 leaves PenStat alone: after a 3 it goes on moving, after a 2 it goes on drawing.
        if (PenStat == 3)
            MoveA(x, y);
        else
            DrawA(x, y);
        break;
    case 2:
        PenStat = 2;
        DrawA(x, y);
        break;
    case 3:
        PenStat = 3;
        MoveA(x, y);
        break;
    default: break;
    }
    // Code 0 passes as well and gives a mark without a line. Codes above 3 draw nothing, yet still
    // set Posit below.
    if (a <= 3 && Mark != 0) {
        const double h = SymbolHeight / 2.0;
        // Joins the points into one open line, so closed shapes repeat their first point. The list
        // must not be empty, since the first point is read unchecked.
        auto stroke = [this](std::initializer_list<TFPoint> pts) {
            auto it = pts.begin();
            MoveA(it->X, it->Y);
            for (++it; it != pts.end(); ++it)
                DrawA(it->X, it->Y);
        };
        switch (Mark) {
        case 1:
            stroke({{x - h, y}, {x + h, y}});
            stroke({{x, y + h}, {x, y - h}});
            break;
        case 2:
            stroke({{x - h, y - h}, {x + h, y + h}});
            stroke({{x - h, y + h}, {x + h, y - h}});
            break;
        case 3: {
            // For SymbolHeight 0.4, h is 0.2: the base lies 0.14 below the point and reaches 0.24
            // to each side, and the tip is about 0.30 above it.
            const double t = 1.2 * h, k = 0.7 * h;
            stroke({{x - t, y - k}, {x + t, y - k}, {x, y + 2.16 * k}, {x - t, y - k}});
            break;
        }
        case 4:
            stroke({{x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}, {x - h, y - h}});
            break;
        case 5: {
            // An octagon: each side of the square keeps its middle 0.4 and the corners are cut.
            const double t = 0.4 * h;
            stroke({{x - h, y - t}, {x - h, y + t}, {x - t, y + h}, {x + t, y + h}, {x + h, y + t},
                    {x + h, y - t}, {x + t, y - h}, {x - t, y - h}, {x - h, y - t}});
            break;
        }
        default: break;
        }
        // The strokes end on the mark's edge; going back to the point lets the next line start at
        // its centre.
        MoveA(x, y);
    }
    Posit = TFPoint{x, y};
    // Shifts the field edges against the origin, so the field keeps its place on the page while
    // its coordinates become relative to the new origin.
    if (PenMode < 0) {
        UserField.Left += UserOrigin.X - x;
        UserField.Right += UserOrigin.X - x;
        UserField.Top += UserOrigin.Y - y;
        UserField.Bottom += UserOrigin.Y - y;
        UserOrigin = TFPoint{x, y};
    }
}

namespace {

// More dashes than this on the field draw as a solid line: no eye tells them
// apart, and their count must not depend on how far away a point lies.
constexpr double MaxDashes = 100000;

// The part [t0, t1] of the line (x0, y0) + t (dx, dy), 0 <= t <= 1, that lies in
// the field; false when none does.
bool ClipToField(const TFRect &field, double x0, double y0, double dx, double dy, double &t0, double &t1)
{
    // NaN would slip through the comparisons below, so it is refused first.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(dx) || !std::isfinite(dy))
        return false;
    const double left = std::min(field.Left, field.Right), right = std::max(field.Left, field.Right);
    const double bottom = std::min(field.Bottom, field.Top), top = std::max(field.Bottom, field.Top);
    t0 = 0.0;
    t1 = 1.0;
    // For each edge a point of the line is inside while t * p <= q. A negative p means the line
    // enters across that edge and raises t0; a positive one means it leaves and lowers t1. In a
    // field from 0 to 10, a line from (-5, 5) with dx = 20, dy = 0 gives t0 = 0.25 and t1 = 0.75.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - left, right - x0, y0 - bottom, top - y0};
    for (int i = 0; i < 4; ++i) {
        // A line parallel to the edge never crosses it: it lies outside altogether, or this edge
        // does not limit it. This also keeps the division below from a zero.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
    }
    return t0 <= t1;
}

} // namespace

void TPlot::PlotLine(double x, double y, TColor ACol, TLineStyle AStyle, TPenMode AMd)
{
    if (PlotCanvas) {
        if (AStyle == lsNone) {
            MoveA(x, y);
        } else {
            PlotCanvas->PenColor = ACol;
            PlotCanvas->PenMode = AMd;
            // The solid line starts at the canvas pen, while the dashes below are worked out from
            // Posit.
            if (AStyle == lsSolid) {
                DrawA(x, y);
            } else {
                const double x0 = Posit.X, y0 = Posit.Y, ddx = x - Posit.X, ddy = y - Posit.Y;
                const double L = std::hypot(ddx, ddy);
                // A pen of width 0 still draws one pixel; its dashes take the period of width 1.
                const int w = std::max<int>(1, GetLineWidth());
                // The width w is in hundredths of a plot unit, so a dash period is ten pen widths
                // and half of it is drawn. For dots it is 3.3 widths with 0.3 drawn, about one
                // width. A pen of 5 gives a dash period of 0.5.
                const double period = AStyle == lsDashed ? w / 10.0 : w / 30.0;
                const double f = AStyle == lsDashed ? 0.5 : 0.3;
                // Rounded so that whole periods fill the line: a length of 10.2 with a period of
                // 0.5 gives 20 slightly stretched periods.
                const double n = std::nearbyint(L / period);
                const TPenStyle oldStyle = PlotCanvas->PenStyle;
                // The dashes are separate short lines; a patterned pen would break them up again.
                PlotCanvas->PenStyle = psSolid;
                // Only the dashes on the field are drawn, in the places they have on the whole line.
                double t0 = 0, t1 = 1;
                if (n >= 1 && ClipToField(PlotField, x0, y0, ddx, ddy, t0, t1)) {
                    // Rounded outwards so that a dash cut by the field's edge is kept. With t0 =
                    // 0.25, t1 = 0.75 and n = 20, dashes 5 to 15 are drawn.
                    const double first = std::max(0.0, std::floor(t0 * n));
                    const double last = std::min(n - 1, std::ceil(t1 * n));
                    if (last - first > MaxDashes) {
                        MoveA(x0 + t0 * ddx, y0 + t0 * ddy);
                        DrawA(x0 + t1 * ddx, y0 + t1 * ddy);
                    } else {
                        // A line that touches the field only with its end has t0 = 1, so first is
                        // n, last is n - 1 and no dash is drawn. Only the difference is converted
                        // to an integer, because first itself may exceed a long.
                        const long count = last >= first ? long(last - first) + 1 : 0;
                        for (long k = 0; k < count; ++k) {
                            const double i = first + double(k);
                            const double s0 = i / n, s1 = (i + f) / n;
                            MoveA(x0 + s0 * ddx, y0 + s0 * ddy);
                            DrawA(x0 + s1 * ddx, y0 + s1 * ddy);
                        }
                    }
                }
                PlotCanvas->PenStyle = oldStyle;
            }
        }
    }
    Posit = TFPoint{x, y};
}

void TPlot::PlotDot(double x, double y, TColor Col)
{
    // The dot takes the colour asked for; the pen stays as it is.
    if (!PlotCanvas)
        return;
    int gx, gy;
    CScale(x, y, gx, gy);
    PlotCanvas->SetPixel(gx, gy, Col);
    PlotCanvas->MoveTo(gx + 1, gy);
}

void TPlot::PlotRect(double x1, double y1, double x2, double y2, TColor Col)
{
    if (!PlotCanvas)
        return;
    TPlotCanvas &c = *PlotCanvas;
    const TColor oldColor = c.BrushColor;
    const TBrushStyle oldStyle = c.BrushStyle;
    c.BrushColor = Col;
    c.BrushStyle = bsSolid;
    TRect r;
    CScale(x1, y1, r.Left, r.Bottom);
    CScale(x2, y2, r.Right, r.Top);
    c.FillRect(r);
    c.BrushColor = oldColor;
    c.BrushStyle = oldStyle;
}

// Besides filling the box, this changes the plot's current background number and colour.
void TPlot::ClrBox(double x1, double y1, double x2, double y2, std::uint16_t Bak)
{
    SetBackColor(Bak);
    PlotRect(x1, y1, x2, y2, PlotColor(ActBgTPFarbe));
}

void TPlot::PlotPoly(const std::vector<TFPoint> &FPoints, TColor Col)
{
    if (!PlotCanvas || FPoints.empty())
        return;
    TPlotCanvas &c = *PlotCanvas;
    const TColor oldColor = c.BrushColor;
    const TBrushStyle oldStyle = c.BrushStyle;
    c.BrushColor = Col;
    c.BrushStyle = bsSolid;
    // The canvas outlines polygons with the pen, so it takes the fill colour too. Only the brush
    // is put back afterwards.
    c.PenColor = Col;
    std::vector<TPoint> pts;
    pts.reserve(FPoints.size());
    for (const TFPoint &p : FPoints) {
        TPoint q;
        CScale(p.X, p.Y, q.X, q.Y);
        pts.push_back(q);
    }
    c.Polygon(pts);
    c.BrushColor = oldColor;
    c.BrushStyle = oldStyle;
}

namespace {

// Corners of a picture placed at (x, y) with width w and height h (0.1 and less: own size).
void PictureCorners(const TPlot &plot, double x, double y, double w, double h, QSize size,
                    TPoint &c1, TPoint &c2)
{
    plot.CScale(x, y, c1.X, c1.Y);
    // Own size counts one logical unit per picture pixel, and h is then ignored.
    if (w < 0.1) {
        c2 = TPoint{c1.X + size.width(), c1.Y + size.height()};
        return;
    }
    // Keeps the picture's proportions: w = 4 with 200 x 100 pixels gives h = 2.
    if (h < 0.1)
        h = size.width() > 0 ? w * size.height() / size.width() : w;
    plot.CScale(x + w, y + h, c2.X, c2.Y);
}

} // namespace

void TPlot::PlotBitmap(double x, double y, double w, double h, const QImage &Bitmap)
{
    if (!PlotCanvas || Bitmap.isNull())
        return;
    TPoint c1, c2;
    PictureCorners(*this, x, y, w, h, Bitmap.size(), c1, c2);
    PlotCanvas->StretchDraw(c1, c2, Bitmap);
}

void TPlot::PlotBitmap(double x, double y, double w, double h, TColor BCol, TColor RCol,
                       const QImage &Bitmap)
{
    if (!PlotCanvas || Bitmap.isNull())
        return;
    TPoint c1, c2;
    PictureCorners(*this, x, y, w, h, Bitmap.size(), c1, c2);
    TPlotCanvas &c = *PlotCanvas;
    const TColor oldColor = c.BrushColor;
    const TBrushStyle oldStyle = c.BrushStyle;
    // StretchDrawReplacing takes the replacement colour from the brush, so the brush is lent to it
    // and restored.
    c.BrushColor = BCol;
    c.BrushStyle = bsSolid;
    c.StretchDrawReplacing(c1, c2, Bitmap, RCol);
    c.BrushColor = oldColor;
    c.BrushStyle = oldStyle;
}

void TPlot::PlotPicture(double x, double y, double w, double h, const QPicture &Picture)
{
    if (!PlotCanvas)
        return;
    const QRect box = Picture.boundingRect();
    if (box.isEmpty())
        return;
    QImage img(box.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; transparent ones let the plot show through where the
    // picture draws nothing.
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        // The bounding box need not start at zero: one starting at (5, -3) is moved by (-5, 3) to
        // fit the image.
        p.translate(-box.topLeft());
        p.drawPicture(0, 0, Picture);
    }
    PlotBitmap(x, y, w, h, img);
}

// Both strokes run from the top-left to the bottom-right corner, so each side is drawn once.
// Border is in logical units of the canvas and bypasses the plot scaling. The pen settings stay in
// force afterwards.
void TPlot::PlotFrame(const TRect &Border, TColor FCol, TPenStyle FStyle, TPenMode FMode)
{
    if (!PlotCanvas)
        return;
    TPlotCanvas &c = *PlotCanvas;
    c.PenColor = FCol;
    c.PenStyle = FStyle;
    c.PenMode = FMode;
    c.MoveTo(Border.Left, Border.Top);
    c.LineTo(Border.Right, Border.Top);
    c.LineTo(Border.Right, Border.Bottom);
    c.MoveTo(Border.Left, Border.Top);
    c.LineTo(Border.Left, Border.Bottom);
    c.LineTo(Border.Right, Border.Bottom);
}

// Center is in logical units too, and the lines span the whole of WindField.
void TPlot::PlotCrosshair(TPoint Center, TColor FCol, TPenStyle FStyle, TPenMode FMode)
{
    if (!PlotCanvas)
        return;
    TPlotCanvas &c = *PlotCanvas;
    c.PenColor = FCol;
    c.PenStyle = FStyle;
    c.PenMode = FMode;
    c.MoveTo(WindField.Left, Center.Y);
    c.LineTo(WindField.Right, Center.Y);
    c.MoveTo(Center.X, WindField.Top);
    c.LineTo(Center.X, WindField.Bottom);
}

/*
 * Draws lines, fills, texts and pictures given in logical coordinates onto a QImage, mapping them
 * through a window and a viewport. Each drawing method fetches the painter from Painter() and
 * hands it back to DoneWith(), which ends it unless a BeginPaint/EndPaint bracket holds it open.
 * Within a bracket the canvas remembers which pen, composition mode and transform the painter has,
 * so code that changes one of these directly must update the record too. Shaped texts and fonts
 * sit in a static cache shared by all canvases and the free measuring functions.
 */
#include "plot/PlotCanvas.h"
#include "plot/PlotRounding.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QTextLayout>
#include <QPen>
#include <QTransform>

namespace {

// Fonts are measured and drawn at this em size and scaled linearly, without hinting, so
// that a width does not depend on the device or the zoom.
constexpr double RefEm = 1000.0;

// A text shaped once at the reference size: its glyphs (baseline at the ascent) and its
// advance. The view paints the same labels over and over, so shaping is kept.
struct TShaped
{
    // Positions are in reference units; TextOut scales them through the painter's transform.
    QList<QGlyphRun> Runs;
    double Advance = 0.0;
};

// One cache slot; it counts as filled once Metrics is set.
struct TRefFont
{
    QString Face;
    int Weight = -1;
    bool Italic = false;
    QFont Font;
    std::unique_ptr<QFontMetricsF> Metrics;
    // Shaped texts of this font, keyed by the text alone so that a look-up builds no key.
    QHash<QString, TShaped> Shaped;
};

// Finds or sets up the font for a face, weight and slant. The reference points into the cache, so
// it stands for this font only until the slot is given to another one.
TRefFont &RefFont(const QString &Face, int Weight, bool Italic)
{
    // The same few faces come back all the time; keep the last ones.
    static TRefFont cache[8];
    static int next = 0;
    for (TRefFont &f : cache)
        if (f.Metrics && f.Weight == Weight && f.Italic == Italic && f.Face == Face)
            return f;
    // Slots are replaced in turn, whether or not they were used lately.
    TRefFont &f = cache[next];
    next = (next + 1) % 8;
    f.Face = Face;
    f.Weight = Weight;
    f.Italic = Italic;
    f.Font = QFont(Face);
    f.Font.setPixelSize(int(RefEm));
    f.Font.setWeight(QFont::Weight(qBound(100, Weight, 900)));
    f.Font.setItalic(Italic);
    f.Font.setHintingPreference(QFont::PreferNoHinting);
    f.Font.setKerning(false);
    f.Font.setStyleStrategy(QFont::PreferAntialias);
    f.Metrics = std::make_unique<QFontMetricsF>(f.Font);
    // The texts are keyed without the font, so those of the slot's former font would otherwise be
    // taken for this one's.
    f.Shaped.clear();
    return f;
}

// Returns the shaped text, shaping it on first use. The reference lies inside the hash: use it
// before the next call for the same font, which may insert or clear.
const TShaped &Shaped(TRefFont &f, const QString &S)
{
    auto it = f.Shaped.constFind(S);
    if (it != f.Shaped.constEnd())
        return *it;
    // Bounds the memory when texts keep changing; dropped texts are simply shaped again.
    if (f.Shaped.size() > 4096)
        f.Shaped.clear();
    TShaped shaped;
    QTextLayout layout(S, f.Font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (line.isValid()) {
        shaped.Advance = line.horizontalAdvance();
        shaped.Runs = layout.glyphRuns();
    }
    return *f.Shaped.insert(S, shaped);
}

// Bold raises the weight to at least 600 but never lowers it: 400 becomes 600, 700 stays.
int WeightOf(const TCanvasFont &font)
{
    return (font.Style & fsBold) ? qMax(font.Weight, 600) : font.Weight;
}

TRefFont &RefFontOf(const TCanvasFont &font)
{
    return RefFont(font.Name, WeightOf(font), (font.Style & fsItalic) != 0);
}

// Whole device units as every rounding of the engine: halves to the even neighbour.
int RoundDevice(double v) { return BoundedRound(v); }

} // namespace

// Scales the reference advance linearly: 2500 units at an em height of 40 give 2500 * 40 / 1000 =
// 100.
double MeasureTextWidth(const QString &Face, double EmHeight, TFontStyles Style, const QString &S)
{
    if (S.isEmpty())
        return 0.0;
    TRefFont &f = RefFont(Face, (Style & fsBold) ? 600 : 400, (Style & fsItalic) != 0);
    return Shaped(f, S).Advance * EmHeight / RefEm;
}

double MeasureTextAscent(const QString &Face, double EmHeight, TFontStyles Style)
{
    TRefFont &f = RefFont(Face, (Style & fsBold) ? 600 : 400, (Style & fsItalic) != 0);
    return f.Metrics->ascent() * EmHeight / RefEm;
}

TPlotCanvas::TPlotCanvas(QImage *Image) : FImage(Image) {}

// The painter must end while the image still exists. The image itself is not deleted here.
TPlotCanvas::~TPlotCanvas()
{
    FBatch = 0;
    FPainter.reset();
}

// Ends the painter on the former image before the pointer changes. An open bracket is dropped with
// it, and its later EndPaint then does nothing.
void TPlotCanvas::SetImage(QImage *Image)
{
    FBatch = 0;
    FPainter.reset();
    FImage = Image;
}

void TPlotCanvas::SetMapping(double WOrgX, double WOrgY, double WExtX, double WExtY, double VOrgX,
                             double VOrgY, double VExtX, double VExtY)
{
    // A zero extent would divide by zero; keep the last usable one.
    if (WExtX == 0 || WExtY == 0 || VExtX == 0 || VExtY == 0)
        return;
    FWOrgX = WOrgX;
    FWOrgY = WOrgY;
    FWExtX = WExtX;
    FWExtY = WExtY;
    FVOrgX = VOrgX;
    FVOrgY = VOrgY;
    FVExtX = VExtX;
    FVExtY = VExtY;
}

// Maps so that LogicalPerMetre units cover one metre at the image's resolution. At 3780 dots per
// metre and 10000 units per metre, 378 pixels correspond to 1000 units. The negative height makes
// logical y grow upwards while device y grows downwards.
void TPlotCanvas::SetPhysicalMapping(double LogicalPerMetre, int WOrgX, int WOrgY)
{
    double dpmX = 3780.0, dpmY = 3780.0; // 96 dpi when there is no image
    int w = 1000, h = 1000;
    if (FImage && !FImage->isNull()) {
        if (FImage->dotsPerMeterX() > 0)
            dpmX = FImage->dotsPerMeterX();
        if (FImage->dotsPerMeterY() > 0)
            dpmY = FImage->dotsPerMeterY();
        w = FImage->width();
        h = FImage->height();
    }
    // The window extent is the image measured in logical units, as a physical mapping
    // reports it.
    SetMapping(WOrgX, WOrgY, w * LogicalPerMetre / dpmX, -h * LogicalPerMetre / dpmY, 0, 0, w, h);
}

// Shifts the picture only; the extents and so the scale stay.
void TPlotCanvas::SetWindowOrg(int X, int Y)
{
    FWOrgX = X;
    FWOrgY = Y;
}

TPoint TPlotCanvas::WindowOrg() const { return TPoint{RoundDevice(FWOrgX), RoundDevice(FWOrgY)}; }

TPoint TPlotCanvas::WindowExt() const { return TPoint{RoundDevice(FWExtX), RoundDevice(FWExtY)}; }

// Distance from the window origin times viewport extent over window extent: with origins 0, a
// window 200 wide and a viewport 100 wide, X = 50 lands on 25. SetMapping keeps the divisors from
// being zero.
QPointF TPlotCanvas::ToDevice(double X, double Y) const
{
    return QPointF((X - FWOrgX) * FVExtX / FWExtX + FVOrgX, (Y - FWOrgY) * FVExtY / FWExtY + FVOrgY);
}

QPoint TPlotCanvas::ToDevicePoint(int X, int Y) const
{
    QPointF p = ToDevice(X, Y);
    // Far outside values stay in range of the painter's integer coordinates.
    auto clampRound = [](double v) { return RoundDevice(qBound(-1.0e8, v, 1.0e8)); };
    return QPoint(clampRound(p.x()), clampRound(p.y()));
}

TPoint TPlotCanvas::LPtoDP(TPoint P) const
{
    QPoint d = ToDevicePoint(P.X, P.Y);
    return TPoint{d.x(), d.y()};
}

// The inverse of LPtoDP, but both round to whole units, so a point sent there and back may shift
// when the scales differ.
TPoint TPlotCanvas::DPtoLP(TPoint P) const
{
    double x = (P.X - FVOrgX) * FWExtX / FVExtX + FWOrgX;
    double y = (P.Y - FVOrgY) * FWExtY / FVExtY + FWOrgY;
    return TPoint{RoundDevice(x), RoundDevice(y)};
}

// Returns the running painter or starts one; null when there is no image or the painter cannot
// begin, and callers then draw nothing. FBits is set only for the 32-bit formats, whose pixels
// StraightLine and SetPixel can write as QRgb.
QPainter *TPlotCanvas::Painter()
{
    if (!FImage || FImage->isNull())
        return nullptr;
    if (!FPainter) {
        const QImage::Format fmt = FImage->format();
        // Taken before the painter starts, so that a shared image is detached first.
        FBits = (fmt == QImage::Format_RGB32 || fmt == QImage::Format_ARGB32 ||
                 fmt == QImage::Format_ARGB32_Premultiplied)
                    ? FImage->bits()
                    : nullptr;
        FPainter = std::make_unique<QPainter>();
        // A new painter starts with default settings, so everything remembered of the former one
        // is void. -1 matches no composition mode and forces the first one to be set.
        FApplied.Valid = false;
        FComposition = -1;
        FTransformed = false;
        FTextPen = false;
        if (!FPainter->begin(FImage)) {
            FPainter.reset();
            FBits = nullptr;
            return nullptr;
        }
        FPainter->setRenderHint(QPainter::Antialiasing, false);
        FPainter->setRenderHint(QPainter::TextAntialiasing, true);
    }
    return FPainter.get();
}

// Outside a bracket every drawing call ends its own painter; inside one it stays for the next
// call.
void TPlotCanvas::DoneWith(QPainter *p)
{
    if (p && FBatch == 0) {
        FPainter.reset();
        FBits = nullptr;
    }
}

void TPlotCanvas::Composition(QPainter &p, int Mode)
{
    if (Mode != FComposition) {
        p.setCompositionMode(QPainter::CompositionMode(Mode));
        FComposition = Mode;
    }
}

void TPlotCanvas::Untransformed(QPainter &p)
{
    if (FTransformed) {
        p.resetTransform();
        FTransformed = false;
    }
}

// Brackets may be nested; only the outermost pair starts and ends the painter.
void TPlotCanvas::BeginPaint()
{
    if (FBatch++ == 0)
        Painter();
}

// A call without a matching BeginPaint is ignored, so the count cannot fall below zero.
void TPlotCanvas::EndPaint()
{
    if (FBatch > 0 && --FBatch == 0) {
        FPainter.reset();
        FBits = nullptr;
    }
}

// Carries the canvas's pen over to the painter, skipping the work when nothing has changed since
// the last time.
void TPlotCanvas::ApplyPen(QPainter &p)
{
    const int w = RoundDevice(PenWidth * std::fabs(DeviceScaleX()));
    // Set before the early return, because a fill or text may have changed the mode while the pen
    // stayed the same.
    Composition(p, PenMode == pmXor ? QPainter::RasterOp_SourceXorDestination
                                    : QPainter::CompositionMode_SourceOver);
    if (FApplied.Valid && FApplied.Color == PenColor && FApplied.Width == w &&
        FApplied.Style == PenStyle && FApplied.Mode == PenMode)
        return;
    FApplied = TApplied{true, PenColor, w, PenStyle, PenMode};
    if (PenStyle == psClear) {
        p.setPen(Qt::NoPen);
        FTextPen = false;
    } else {
        QPen pen(ToQColor(PenColor));
        pen.setWidth(w <= 1 ? 1 : w);
        // A cosmetic pen keeps its width of one pixel under any transform. Dash lengths count in
        // pen widths, so wider pens get longer dashes.
        pen.setCosmetic(w <= 1);
        // One-pixel lines leave out their end point, so that joined strokes meet once.
        pen.setCapStyle(w <= 1 ? Qt::FlatCap : Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
        switch (PenStyle) {
        case psDot: pen.setDashPattern({1, 2}); break;
        case psDashDot: pen.setDashPattern({5, 2, 1, 2}); break;
        case psDash: pen.setDashPattern({5, 3}); break;
        case psDashDotDot: pen.setDashPattern({5, 2, 1, 2, 1, 2}); break;
        default: pen.setStyle(Qt::SolidLine); break;
        }
        p.setPen(pen);
        // Lines and texts share the painter's one pen; this makes the next TextOut set its colour
        // again.
        FTextPen = false;
    }
}

void TPlotCanvas::MoveTo(int X, int Y) { FPenPos = TPoint{X, Y}; }

void TPlotCanvas::LineTo(int X, int Y)
{
    // The position moves even when there is no image to draw on, so a following LineTo starts at
    // the right point.
    TPoint from = FPenPos;
    FPenPos = TPoint{X, Y};
    QPainter *p = Painter();
    if (!p)
        return;
    const QPoint a = ToDevicePoint(from.X, from.Y), b = ToDevicePoint(X, Y);
    // Must come after Painter(), which sets the FBits that the direct path writes through.
    if (!StraightLine(a, b)) {
        Untransformed(*p);
        ApplyPen(*p);
        p->setBrush(Qt::NoBrush);
        p->drawLine(a, b);
    }
    DoneWith(p);
}

// Returns false, having drawn nothing, when the line needs the painter.
bool TPlotCanvas::StraightLine(QPoint A, QPoint B)
{
    // The painter spends most of a short line on setting up its stroker, so thin copied
    // lines along an axis and inside the image are written here, pixel for pixel as the
    // painter draws them: from the start towards the end, the end pixel left out (a
    // line drawn backwards covers the same pixels), a zero line as one point, and the
    // dash pattern begun anew at the first pixel drawn.
    if (!FBits || PenMode != pmCopy || PenStyle == psClear || (A.x() != B.x() && A.y() != B.y()) ||
        FImage->devicePixelRatio() != 1.0)
        return false;
    if (RoundDevice(PenWidth * std::fabs(DeviceScaleX())) > 1)
        return false;
    const int w = FImage->width(), h = FImage->height();
    // Writing straight to memory has no clipping, so a line that is partly outside goes to the
    // painter.
    if (qMin(A.x(), B.x()) < 0 || qMax(A.x(), B.x()) >= w || qMin(A.y(), B.y()) < 0 || qMax(A.y(), B.y()) >= h)
        return false;
    // The painter's dash patterns (see ApplyPen) as bits, first pixel lowest.
    unsigned pattern = 0;
    int period = 0;
    switch (PenStyle) {
    case psDot: pattern = 0b1, period = 3; break;                   // 1 on, 2 off
    case psDashDot: pattern = 0b0010011111, period = 10; break;     // 5, 2, 1, 2
    case psDash: pattern = 0b00011111, period = 8; break;           // 5, 3
    case psDashDotDot: pattern = 0b0010010011111, period = 13; break; // 5, 2, 1, 2, 1, 2
    default: break;
    }
    // qRgb sets full alpha, so the same value is right for the plain and the premultiplied format.
    const QRgb c = qRgb(ColorRed(PenColor), ColorGreen(PenColor), ColorBlue(PenColor));
    const qsizetype bpl = FImage->bytesPerLine();
    auto pixel = [&](int x, int y) -> QRgb & { return reinterpret_cast<QRgb *>(FBits + qsizetype(y) * bpl)[x]; };
    if (A == B) {
        pixel(A.x(), A.y()) = c;
        return true;
    }
    const bool across = A.y() == B.y();
    const int from = across ? A.x() : A.y(), to = across ? B.x() : B.y();
    const int step = to > from ? 1 : -1;
    const int n = std::abs(to - from);
    // Backwards the start pixel is the one left out: 5 to 10 writes 5 to 9, and 10 to 5 writes 9
    // down to 5.
    int v = step > 0 ? from : from - 1;
    if (across && !period) {
        std::fill_n(&pixel(qMin(from, to), A.y()), n, c);
        return true;
    }
    int k = 0;
    for (int i = 0; i < n; ++i, v += step) {
        if (period) {
            // Bit k tells whether the pixel is drawn: for psDash, k = 0 to 4 are on and 5 to 7
            // off, then k starts again at 0.
            const bool on = (pattern >> k) & 1u;
            if (++k == period)
                k = 0;
            if (!on)
                continue;
        }
        if (across)
            pixel(v, A.y()) = c;
        else
            pixel(A.x(), v) = c;
    }
    return true;
}

void TPlotCanvas::FillRect(const TRect &R)
{
    if (BrushStyle == bsClear)
        return;
    QPainter *p = Painter();
    if (!p)
        return;
    QPoint a = ToDevicePoint(R.Left, R.Top), b = ToDevicePoint(R.Right, R.Bottom);
    // The corners may come in either order, as a mapping can flip an axis. The far edge is left
    // out: 10 to 20 fills the pixels 10 to 19.
    QRect r(QPoint(qMin(a.x(), b.x()), qMin(a.y(), b.y())), QSize(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())));
    // Fills copy the brush whatever the pen's raster mode.
    Untransformed(*p);
    Composition(*p, QPainter::CompositionMode_SourceOver);
    p->fillRect(r, ToQColor(BrushColor));
    DoneWith(p);
}

// Fills and outlines in one call, so unlike FillRect the fill follows the pen's raster mode too.
// The pen position ends at the last point given.
void TPlotCanvas::Polygon(const std::vector<TPoint> &Points)
{
    if (Points.empty())
        return;
    QPainter *p = Painter();
    if (!p)
        return;
    QPolygon poly;
    poly.reserve(int(Points.size()));
    for (const TPoint &pt : Points)
        poly << ToDevicePoint(pt.X, pt.Y);
    Untransformed(*p);
    ApplyPen(*p);
    if (BrushStyle == bsClear)
        p->setBrush(Qt::NoBrush);
    else
        p->setBrush(ToQColor(BrushColor));
    p->drawPolygon(poly);
    FPenPos = Points.back();
    DoneWith(p);
}

// Takes the shortest way available: through the image when no painter runs, straight into memory
// when the format allows it, else through the painter. Points outside the image are dropped.
void TPlotCanvas::SetPixel(int X, int Y, TColor Color)
{
    if (!FImage || FImage->isNull())
        return;
    QPoint d = ToDevicePoint(X, Y);
    if (!FImage->rect().contains(d))
        return;
    const QRgb c = qRgb(ColorRed(Color), ColorGreen(Color), ColorBlue(Color));
    if (!FPainter) {
        FImage->setPixel(d, c);
        return;
    }
    if (FBits) {
        reinterpret_cast<QRgb *>(FBits + qsizetype(d.y()) * FImage->bytesPerLine())[d.x()] = c;
        return;
    }
    Untransformed(*FPainter);
    Composition(*FPainter, QPainter::CompositionMode_Source);
    FPainter->setPen(QPen(ToQColor(Color), 1));
    // The pen was replaced behind the back of ApplyPen and TextOut, so both must set theirs again.
    FApplied.Valid = false;
    FTextPen = false;
    FPainter->drawPoint(d);
}

// Outside the image, or without one, the result is 0, which cannot be told from a pixel of that
// colour value.
TColor TPlotCanvas::Pixel(int X, int Y) const
{
    if (!FImage || FImage->isNull())
        return 0;
    QPoint d = ToDevicePoint(X, Y);
    if (!FImage->rect().contains(d))
        return 0;
    return FromQColor(FImage->pixelColor(d));
}

// A negative Font.Height is the em height itself, a positive one the height of the whole cell,
// ascent plus descent. With a cell of 1250 reference units, Height 50 gives an em of 50 * 1000 /
// 1250 = 40. Zero takes the default of 40.
double TPlotCanvas::FontEmHeight() const
{
    if (Font.Height < 0)
        return -Font.Height;
    if (Font.Height > 0) {
        TRefFont &f = RefFontOf(Font);
        double cell = f.Metrics->ascent() + f.Metrics->descent();
        return cell > 0 ? Font.Height * RefEm / cell : Font.Height;
    }
    return 40.0;
}

double TPlotCanvas::TextWidth(const QString &S) const
{
    if (S.isEmpty())
        return 0.0;
    TRefFont &f = RefFontOf(Font);
    return Shaped(f, S).Advance * FontEmHeight() / RefEm;
}

// For a positive Font.Height the conversion in FontEmHeight cancels out, and the result is that
// height again.
double TPlotCanvas::TextCellHeight() const
{
    TRefFont &f = RefFontOf(Font);
    return (f.Metrics->ascent() + f.Metrics->descent()) * FontEmHeight() / RefEm;
}

double TPlotCanvas::TextAscent() const
{
    TRefFont &f = RefFontOf(Font);
    return f.Metrics->ascent() * FontEmHeight() / RefEm;
}

// X, Y is the upper left corner of the text cell before rotation, not the baseline, since the
// shaped glyphs already lie one ascent below their origin. It also becomes the pen position, even
// for an empty text.
void TPlotCanvas::TextOut(int X, int Y, const QString &S)
{
    FPenPos = TPoint{X, Y};
    if (S.isEmpty())
        return;
    QPainter *p = Painter();
    if (!p)
        return;
    TRefFont &f = RefFontOf(Font);
    const double k = FontEmHeight() / RefEm;
    // Escapement counts tenths of a degree, so 900 is a quarter turn.
    const double a = Font.Escapement / 10.0 * M_PI / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const double sx = DeviceScaleX(), sy = DeviceScaleY();
    // Text space (x along the baseline, y down the glyphs) -> logical space (rotated,
    // y upwards) -> device space.
    const QPoint d = ToDevicePoint(X, Y);
    // k brings reference units to the font's size: an em height of 40 gives 0.04. With y upwards
    // sy is negative, so -sy * c * k is positive and unrotated glyphs stand upright; at 90 degrees
    // the baseline runs up the image.
    QTransform t(sx * c * k, sy * s * k, sx * s * k, -sy * c * k, d.x(), d.y());
    // The transform stays until something else is drawn: texts mostly follow texts.
    p->setTransform(t);
    FTransformed = true;
    Composition(*p, QPainter::CompositionMode_SourceOver);
    const TShaped &shaped = Shaped(f, S);
    // Filled under the same transform, so the background turns with the text.
    if (!TransparentText) {
        p->fillRect(QRectF(0, 0, shaped.Advance, f.Metrics->ascent() + f.Metrics->descent()),
                    ToQColor(BrushColor));
    }
    if (!FTextPen || FTextColor != Font.Color) {
        p->setPen(ToQColor(Font.Color));
        // The text colour has replaced the line pen, so ApplyPen must not take its record as
        // current.
        FApplied.Valid = false;
        FTextPen = true;
        FTextColor = Font.Color;
    }
    for (const QGlyphRun &run : shaped.Runs)
        p->drawGlyphRun(QPointF(0, 0), run);
    DoneWith(p);
}

// Draws the picture into the rectangle between two logical corners, given in any order; it is
// never mirrored. DeviceClip is in device pixels, and a null one means no clipping.
void TPlotCanvas::StretchDraw(TPoint Corner1, TPoint Corner2, const QImage &Picture, bool Smooth,
                              const QRect &DeviceClip)
{
    if (Picture.isNull())
        return;
    QPainter *p = Painter();
    if (!p)
        return;
    QPoint a = ToDevicePoint(Corner1.X, Corner1.Y), b = ToDevicePoint(Corner2.X, Corner2.Y);
    QRect r(QPoint(qMin(a.x(), b.x()), qMin(a.y(), b.y())), QSize(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())));
    Untransformed(*p);
    Composition(*p, QPainter::CompositionMode_SourceOver);
    if (Smooth)
        p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (!DeviceClip.isNull())
        p->setClipRect(DeviceClip);
    if (r.size() == Picture.size())
        p->drawImage(r.topLeft(), Picture); // unscaled: a plain blend of the rows
    else
        p->drawImage(r, Picture);
    // Clip and smoothing are undone because inside a bracket the same painter serves the next
    // calls.
    if (!DeviceClip.isNull())
        p->setClipping(false);
    if (Smooth)
        p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    DoneWith(p);
}

void TPlotCanvas::StretchDrawReplacing(TPoint Corner1, TPoint Corner2, const QImage &Picture,
                                       TColor Replace)
{
    if (Picture.isNull())
        return;
    // Works on a copy, so the caller's picture stays as it is, in a format whose rows can be read
    // as QRgb.
    QImage copy = Picture.convertToFormat(QImage::Format_ARGB32);
    // Alpha is masked out of the comparison, so a pixel matches by colour alone, however
    // transparent it is; it then takes the brush colour with that colour's alpha.
    const QRgb from = ToQColor(Replace).rgb() & 0xFFFFFF;
    const QRgb to = ToQColor(BrushColor).rgb();
    for (int y = 0; y < copy.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(copy.scanLine(y));
        for (int x = 0; x < copy.width(); ++x)
            if ((line[x] & 0xFFFFFF) == from)
                line[x] = to;
    }
    StretchDraw(Corner1, Corner2, copy);
}

#pragma once
// The drawing canvas of the plot engine: a QImage with a pen, a brush, a font and a
// window-to-viewport mapping that stay set between calls. All drawing coordinates are
// logical units; the mapping turns them into pixels of the image.

#include <memory>
#include <vector>

#include <QImage>
#include <QRect>
#include <QString>

#include "plot/PlotTypes.h"

class QPainter;

struct TCanvasFont
{
    QString Name = QStringLiteral("Arial");
    // Logical units: negative = character height (em), positive = cell height
    // (ascent + descent), 0 = a default of 12 points.
    int Height = 0;
    TFontStyles Style = 0;
    int Weight = 400;    // 400 normal, 600 and more bold
    int Escapement = 0;  // direction of baseline and glyphs, tenths of a degree, counter-clockwise
    TColor Color = clBlack;
};

class TPlotCanvas
{
public:
    explicit TPlotCanvas(QImage *Image = nullptr);
    ~TPlotCanvas();
    TPlotCanvas(const TPlotCanvas &) = delete;
    TPlotCanvas &operator=(const TPlotCanvas &) = delete;

    // The image is not owned. Without one nothing is drawn, all state is still kept.
    QImage *Image() const { return FImage; }
    void SetImage(QImage *Image);

    // Pen: width in logical units (0 or 1 logical unit give at least one pixel).
    TColor PenColor = clBlack;
    int PenWidth = 1;
    TPenStyle PenStyle = psSolid;
    TPenMode PenMode = pmCopy;

    TColor BrushColor = clWhite;
    TBrushStyle BrushStyle = bsSolid;

    TCanvasFont Font;
    bool TransparentText = false;

    // Window-to-viewport mapping: device = (logical - WindowOrg) * ViewportExt / WindowExt
    // + ViewportOrg. Starts as one logical unit per pixel, y downwards.
    void SetMapping(double WOrgX, double WOrgY, double WExtX, double WExtY, double VOrgX,
                    double VOrgY, double VExtX, double VExtY);
    // Fixed physical scale of LogicalPerMetre logical units per metre, from the image's
    // resolution, y upwards; the window origin shows at the top-left corner.
    void SetPhysicalMapping(double LogicalPerMetre, int WOrgX, int WOrgY);
    void SetWindowOrg(int X, int Y);
    TPoint WindowOrg() const;
    TPoint WindowExt() const;
    // Device units per logical unit, signed (negative in y for y upwards).
    double DeviceScaleX() const { return FVExtX / FWExtX; }
    double DeviceScaleY() const { return FVExtY / FWExtY; }

    TPoint LPtoDP(TPoint P) const;
    TPoint DPtoLP(TPoint P) const;

    // Drawing, logical units.
    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);
    TPoint PenPos() const { return FPenPos; }
    void FillRect(const TRect &R);                  // the brush, no outline
    void Polygon(const std::vector<TPoint> &Points); // filled with the brush, outlined with the pen
    void SetPixel(int X, int Y, TColor Color);
    TColor Pixel(int X, int Y) const;
    // The text cell's top-left corner at (X, Y), along the font's escapement.
    void TextOut(int X, int Y, const QString &S);
    // Picture stretched into the rectangle between two logical corners; Smooth filters
    // it where it is scaled. Only the part inside DeviceClip (device pixels) is drawn,
    // unless that is null.
    void StretchDraw(TPoint Corner1, TPoint Corner2, const QImage &Picture, bool Smooth = false,
                     const QRect &DeviceClip = QRect());
    // The same, with every pixel of colour Replace painted in the brush colour.
    void StretchDrawReplacing(TPoint Corner1, TPoint Corner2, const QImage &Picture, TColor Replace);

    // Text measurement in logical units with the current font; independent of the device.
    double TextWidth(const QString &S) const;
    double TextCellHeight() const;
    double TextAscent() const;
    // Character height (em) of the current font in logical units.
    double FontEmHeight() const;

    // Keeps one painter open across many calls; drawing outside a batch opens its own.
    void BeginPaint();
    void EndPaint();
    bool Painting() const { return FPainter != nullptr; }

private:
    QPainter *Painter();
    void ApplyPen(QPainter &p);
    void DoneWith(QPainter *p);
    QPointF ToDevice(double X, double Y) const;
    QPoint ToDevicePoint(int X, int Y) const;
    bool StraightLine(QPoint A, QPoint B);

    QImage *FImage = nullptr;
    std::unique_ptr<QPainter> FPainter;
    int FBatch = 0;
    double FWOrgX = 0, FWOrgY = 0, FWExtX = 1, FWExtY = 1;
    double FVOrgX = 0, FVOrgY = 0, FVExtX = 1, FVExtY = 1;
    TPoint FPenPos;
    // What the open painter was last given, so that unchanged settings are not set again.
    struct TApplied
    {
        bool Valid = false;
        TColor Color = 0;
        int Width = 0;
        TPenStyle Style = psSolid;
        TPenMode Mode = pmCopy;
    } FApplied;
    void Composition(QPainter &p, int Mode);
    int FComposition = -1;
    // A text's transform is left on the painter until something else is drawn, and the
    // text colour as the pen until another pen is set.
    void Untransformed(QPainter &p);
    bool FTransformed = false;
    bool FTextPen = false;
    TColor FTextColor = 0;
    // The image's pixels while a painter is open on it (32-bit formats only).
    uchar *FBits = nullptr;
};

// Text measurement without a canvas: a font of the given face, character height (logical
// units) and style. Width and ascent in the same logical units.
double MeasureTextWidth(const QString &Face, double EmHeight, TFontStyles Style, const QString &S);
double MeasureTextAscent(const QString &Face, double EmHeight, TFontStyles Style);

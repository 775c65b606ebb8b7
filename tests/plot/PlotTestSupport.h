#pragma once
// A plot on an image with one pixel per logical unit, and pixel helpers.

#include <QImage>
#include <QRect>

#include "plot/Viviroz.h"

// Opens the protected state for checks.
class TPlotProbe : public TPlot
{
public:
    using TPlot::TPlot;
    using TPlot::Fac;
    using TPlot::FontChange;
    using TPlot::Offset;
    using TPlot::PenStat;
    using TPlot::Posit;
    using TPlot::TextAngle;
    using TPlot::TextHgt;
    using TPlot::TextStyle;
    using TPlot::Tsc;
    using TPlot::UserOrigin;
    using TPlot::Xsc;
};

struct TPixelPlot
{
    // A field of Width x Height plot units, drawn at PixelsPerUnit pixels per plot unit.
    TPixelPlot(double Width, double Height, double PixelsPerUnit = 100.0)
        : Image(int(Width * PixelsPerUnit + 0.5), int(Height * PixelsPerUnit + 0.5), QImage::Format_RGB32),
          Canvas(&Image), Plot(&Canvas)
    {
        Image.fill(Qt::white);
        Plot.SetPlotField(TFPoint{Width, Height}, TFRect{});
        Plot.SetScreenWindowEx(TPoint{Image.width(), Image.height()}, TPoint{0, 0}, TFPoint{1, 1});
        Plot.InitPlot(true, clWhite);
    }
    QImage Image;
    TPlotCanvas Canvas;
    TPlotProbe Plot;
};

// Bounding box of the pixels that differ from Background; empty when there are none.
inline QRect InkBox(const QImage &img, QRgb Background = qRgb(255, 255, 255))
{
    int l = img.width(), t = img.height(), r = -1, b = -1;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] & 0xFFFFFF) != (Background & 0xFFFFFF)) {
                l = std::min(l, x);
                r = std::max(r, x);
                t = std::min(t, y);
                b = std::max(b, y);
            }
    }
    return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

inline bool Inked(const QImage &img, int x, int y, QRgb Background = qRgb(255, 255, 255))
{
    return img.rect().contains(x, y) && (img.pixel(x, y) & 0xFFFFFF) != (Background & 0xFFFFFF);
}

// Starts of the inked runs along row y (or column x when Vertical), from Begin to End.
inline std::vector<int> InkRuns(const QImage &img, int Fixed, int Begin, int End, bool Vertical = false)
{
    std::vector<int> runs;
    bool in = false;
    for (int i = Begin; i <= End; ++i) {
        const bool ink = Vertical ? Inked(img, Fixed, i) : Inked(img, i, Fixed);
        if (ink && !in)
            runs.push_back(i);
        in = ink;
    }
    return runs;
}

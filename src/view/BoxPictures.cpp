#include "view/BoxPictures.h"

#include <cstdlib>

#include "plot/PlotCanvas.h"
#include "sheet/EPSBox.h"

void TBoxPictures::BeginPaint(QRect Visible, QRect Paper)
{
    FVisible = Visible;
    FPaper = Paper;
    FShown.clear();
    FInPaint = true;
    FService.BeginPass();
}

void TBoxPictures::EndPaint()
{
    FService.EndPass();
    FInPaint = false;
}

TPreviewService::TState TBoxPictures::Draw(TPlotCanvas &Canvas, const TEPSBox &Box, TPoint Corner1, TPoint Corner2)
{
    if (!FService.Enabled())
        return TPreviewService::psOff;
    const TPoint a = Canvas.LPtoDP(Corner1), b = Canvas.LPtoDP(Corner2);
    const QRect device(qMin(a.X, b.X), qMin(a.Y, b.Y), std::abs(b.X - a.X), std::abs(b.Y - a.Y));
    // Boxes out of sight, or off the paper, are not asked for: what the user looks
    // at comes first.
    const QRect shown = FPaper.isNull() ? device : device & FPaper;
    if (device.isEmpty() || !shown.intersects(FVisible))
        return TPreviewService::psOff;

    // Rendered at the box's whole size, as the job draws it, and cut where the paper ends.
    const TPreviewService::TPicture picture = FService.Picture(Box.PSBoxName, BoxBBox(Box), device.size(), Box.Page);
    if (!picture.Image.isNull())
        Canvas.StretchDraw(Corner1, Corner2, picture.Image, picture.Image.size() != device.size(),
                           FPaper.isNull() || FPaper.contains(device) ? QRect() : FPaper);
    if (picture.State == TPreviewService::psFailed) {
        const TColor colour = Canvas.PenColor;
        const TPenStyle style = Canvas.PenStyle;
        const TPenMode mode = Canvas.PenMode;
        Canvas.PenColor = MakeColor(255, 0, 0);
        Canvas.PenStyle = psSolid;
        Canvas.PenMode = pmCopy;
        Canvas.MoveTo(Corner1.X, Corner1.Y);
        Canvas.LineTo(Corner2.X, Corner2.Y);
        Canvas.MoveTo(Corner1.X, Corner2.Y);
        Canvas.LineTo(Corner2.X, Corner1.Y);
        Canvas.PenColor = colour;
        Canvas.PenStyle = style;
        Canvas.PenMode = mode;
    }
    if (FInPaint)
        FShown.append(TShown{Box.PSBoxName, device,
                             picture.State == TPreviewService::psFailed ? picture.Message : QString()});
    return picture.State;
}

QString TBoxPictures::MessageAt(QPoint Device) const
{
    for (auto it = FShown.crbegin(); it != FShown.crend(); ++it)
        if (it->Device.adjusted(0, 0, 1, 1).contains(Device))
            return it->Message;
    return QString();
}

QRegion TBoxPictures::RegionOf(const QString &FileName) const
{
    QRegion region;
    for (const TShown &s : FShown)
        if (s.FileName == FileName)
            region += s.Device.adjusted(-1, -1, 2, 2);
    return region;
}

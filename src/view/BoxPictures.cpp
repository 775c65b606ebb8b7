#include "view/BoxPictures.h"

#include <cstdlib>

#include "plot/PlotCanvas.h"
#include "sheet/BoxGeometry.h"
#include "sheet/EPSBox.h"
#include <QTransform>

void TBoxPictures::BeginPaint(QRect Visible, QRect Paper)
{
    FVisible = Visible;
    FPaper = Paper;
    FShown.clear();
    FTurnedBefore.swap(FTurned);
    FTurned.clear();
    FInPaint = true;
    FService.BeginPass();
}

void TBoxPictures::EndPaint()
{
    FService.EndPass();
    FTurnedBefore.clear();
    FInPaint = false;
}

QImage TBoxPictures::Turned(const QImage &Image, int Rotation)
{
    const QPair<qint64, int> key(Image.cacheKey(), Rotation);
    auto it = FTurned.constFind(key);
    if (it != FTurned.constEnd())
        return it.value();
    QImage turned = FTurnedBefore.value(key);
    // Quarter turns move pixels and blur nothing; counter-clockwise on the paper is
    // counter-clockwise on the screen, whose y runs down.
    if (turned.isNull())
        turned = Image.transformed(QTransform().rotate(-Rotation));
    if (FInPaint)
        FTurned.insert(key, turned);
    return turned;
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

    // Rendered upright at its scaled size, then turned: sharp at any size; at the
    // box's whole size, as the job draws it, and cut where the paper ends.
    const int turn = IsPictureBox(Box) ? ValidRotation(Box.Rotation) : 0;
    const QSize upright = turn == 90 || turn == 270 ? device.size().transposed() : device.size();
    const TPreviewService::TPicture picture = FService.Picture(Box.PSBoxName, BoxBBox(Box), upright, Box.Page);
    if (!picture.Image.isNull()) {
        const QImage image = turn != 0 ? Turned(picture.Image, turn) : picture.Image;
        Canvas.StretchDraw(Corner1, Corner2, image, image.size() != device.size(),
                           FPaper.isNull() || FPaper.contains(device) ? QRect() : FPaper);
    }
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

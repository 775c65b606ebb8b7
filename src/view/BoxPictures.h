#pragma once
// The pictures of the EPS boxes in the sheet view.
//
// During a paint the view hands each EPS box to Draw, which asks the picture service
// for the box's picture at its size on the screen (upright, turned here) and draws what is at hand inside the
// box (the frame and the labels go over it). A box whose file Ghostscript cannot render
// gets a red diagonal cross, and its message is found by MessageAt.

#include <QHash>
#include <QImage>
#include <QPair>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QVector>

#include "plot/PlotTypes.h"
#include "preview/PreviewService.h"

class TEPSBox;
class TPlotCanvas;

class TBoxPictures
{
public:
    explicit TBoxPictures(TPreviewService &Service) : FService(Service) {}

    // Paper: the paper's pixels; a picture is cut at its edges, as the job prints it.
    void BeginPaint(QRect Visible, QRect Paper = QRect());
    // Corners in logical units, as the frame is drawn: the picture is rendered for the
    // pixels from the one corner up to the other, and the part on the paper shown.
    TPreviewService::TState Draw(TPlotCanvas &Canvas, const TEPSBox &Box, TPoint Corner1, TPoint Corner2);
    void EndPaint();

    // The message of the failed box that the last paint drew at the device point; the
    // box drawn last wins, as it is on top. Empty when there is none.
    QString MessageAt(QPoint Device) const;
    // The pixels of the last paint's boxes showing FileName.
    QRegion RegionOf(const QString &FileName) const;

private:
    struct TShown
    {
        QString FileName;
        QRect Device;
        QString Message; // empty unless it failed
    };
    // A turned picture, made once and kept while the paints show it.
    QImage Turned(const QImage &Image, int Rotation);

    TPreviewService &FService;
    QHash<QPair<qint64, int>, QImage> FTurned, FTurnedBefore;
    QRect FVisible;
    QRect FPaper;
    QVector<TShown> FShown;
    bool FInPaint = false;
};

#pragma once
#include "sheet/PictureKind.h"
#include "sheet/SheetTypes.h"
#include <QString>

// The size of a picture as it is placed, in points: a PDF page's CropBox
// (else MediaBox) turned by its /Rotate, an SVG's own size, a raster image's
// pixels at its stored resolution (else 72 per inch).
struct TNaturalSize
{
    TPictureKind Kind = pkNone;
    double WidthPt = 0.0;
    double HeightPt = 0.0;
};

// The probe for every picture: an EPS file as ProbeEpsFile does it; any other
// picture gets its natural size as Size, Offs (0, 0) and BoxTyp btBoundingBox,
// as an EPS file with a bounding box from 0 0. False, with Message for the
// user naming the file and the reason, when the file cannot be placed; then
// the box fields are unchanged.
bool ProbePictureFile(const QString &FileName, int Page, TBoxTyp &BoxTyp, TFPoint &Offs, TFPoint &Size,
                      QString &Message);

// "Bild nicht verwendbar: " + the short name + the reason.
QString PictureProblemMessage(const QString &FileName, const QString &Reason);

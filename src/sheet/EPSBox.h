#pragma once
#include "sheet/PSFont.h"
#include "sheet/SheetTypes.h"
#include <QString>

// One item on the sheet: a picture (EPS, PDF, SVG or raster file), a text or the footnote.
class TEPSBox
{
public:
    explicit TEPSBox(const TFPoint &BoxSize);

    void Assign(const TEPSBox &ABox);

    QString PSBoxName; // EPS path, the text itself, or the footnote text
    TBoxTyp BoxTyp = btDefault;
    TFPoint Orig;      // EPS: lower-left of the bounding box on the sheet; text: base line start
    TFPoint Offs;      // EPS: lower-left of the bounding box in the file's own coordinates
    TFPoint Size;      // EPS: the bounding box's natural size; text: as measured
    TPSFont BFont;
    int Page = 1;      // the page of a PDF file, counted from 1
    // A picture's factors along its own axes and its quarter turns counter-clockwise;
    // Orig is then the lower left of the box as it lies on the paper (sheet/BoxGeometry.h).
    double XScale = 1.0;
    double YScale = 1.0;
    int Rotation = 0; // 0, 90, 180 or 270
};

bool operator==(const TEPSBox &a, const TEPSBox &b);

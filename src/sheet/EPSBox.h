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
    TFPoint Size;
    TPSFont BFont;
    int Page = 1;      // the page of a PDF file, counted from 1
};

bool operator==(const TEPSBox &a, const TEPSBox &b);

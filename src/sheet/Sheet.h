#pragma once
#include "sheet/EPSList.h"
#include "sheet/SheetTypes.h"
#include <QString>

// The one document: paper, boxes and footnote. The main window owns it; the
// print path and the view read it.
class TSheet
{
public:
    TSheet();

    TEPSList EPSList;
    TEPSBox FootBox{TFPoint{10.0, 10.0}};
    bool FootNote = false;  // the settings' footnote flag
    bool PrintFoot = false; // footnote shown and printed (the menu's check mark)
    double FootPosX = 2.0;
    double FootPosY = 0.5;

    TPaperFormat PaperFormat = piA4;
    bool QuerFormat = true;
    TFPoint UserSize{21.0, 29.6};
    TFPoint PapSize{21.0, 29.6}; // portrait width and height of the current format
    TFRect URand;                // view margins holding the rulers
    TLineal Lineal;
    int Raster = 2;              // grid width in mm as computed or loaded; see GridWidth()
    TFPoint BoxSize{10.0, 10.0};
    bool chg = false;
    QString BName;               // sheet file; empty for a new sheet

    // Sets PaperFormat and PapSize.
    void SetPaperFormat(TPaperFormat format);
    // Margins, rulers, grid width and footnote box from the portrait height.
    void InitSheetGeometry(const TFPoint &PaperSize);

    // Width and height as shown and printed (swapped in landscape).
    TFPoint ShownSize() const;

    // Allowed footnote position on the sheet as shown: Left/Right bound the
    // distance from the left edge, Bottom/Top the distance from the bottom.
    TFRect FootPositionRange() const;

    // Grid width for drawing and snapping: never below 1 mm.
    int GridWidth() const { return Raster < 1 ? 1 : Raster; }

    // Marks the sheet changed when it holds boxes (orientation, format, footnote).
    void MarkChangedIfBoxes();
};


#pragma once
// The view commands without a window's menus: zoom, pictures, the grid and the tiles
// shown, each switch kept where the program keeps it (settings or sheet).
#include "sheet/TileLayout.h"

class TSheet;
class TSheetView;
struct TMosaSettings;

class TViewCommands
{
public:
    // The view they work on, the sheet it shows and the settings that keep the switches.
    TViewCommands(TSheetView &View, TSheet &Sheet, TMosaSettings &Cfg);

    void ZoomIn();
    void ZoomOut();
    // The whole field in the view.
    void ZoomToFit();
    // Pictures on or off; without them every picture box is its frame alone.
    void SetPictures(bool On);
    // Whether the pointer snaps to the grid.
    void SetGrid(bool On);
    // Whether moved boxes snap to other boxes and the paper's centre lines.
    void SetObjectSnap(bool On);
    // The language of the next start: "de", "en", or empty for the locale's.
    void SetLanguage(const QString &Code);
    // Every box of the sheet selected.
    void SelectAll();
    // A new grid width in mm, stored with the sheet; the grid is painted anew.
    void SetGridWidth(int Mm);
    // The tiles chosen for printing, kept in the settings; their edges shown.
    void SetTiles(const TTileOptions &Tiles);
    // The plot field laid out anew after a change of paper or orientation.
    void Relayout();
    // The view as the settings have it: grid snapping, tiles, pictures.
    void ApplySettings();

private:
    TSheetView &FView;
    TSheet &FSheet;
    TMosaSettings &FCfg;
};

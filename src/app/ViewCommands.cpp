/*
 * Carries out the view commands by passing each one on to the view and, for a lasting choice,
 * storing it in the settings or the sheet as well. ApplySettings goes the other way and brings the
 * view to the stored values.
 */
#include "app/ViewCommands.h"

#include "settings/MosaSettings.h"
#include "sheet/Sheet.h"
#include "view/SheetView.h"

TViewCommands::TViewCommands(TSheetView &View, TSheet &Sheet, TMosaSettings &Cfg)
    : FView(View), FSheet(Sheet), FCfg(Cfg)
{
}

void TViewCommands::ZoomIn() { FView.ZoomIn(); }
void TViewCommands::ZoomOut() { FView.ZoomOut(); }
void TViewCommands::ZoomToFit() { FView.ZoomToFit(); }

void TViewCommands::SetPictures(bool On)
{
    FCfg.Previews = On;
    FView.SetPictures(On);
}

void TViewCommands::SetGrid(bool On)
{
    FCfg.Usegrid = On;
    FView.SetSnapToGrid(On);
}

void TViewCommands::SetObjectSnap(bool On)
{
    FCfg.SnapObjects = On;
    FView.SetSnapToObjects(On);
}

// Only stored; the texts already on screen stay as they are.
void TViewCommands::SetLanguage(const QString &Code) { FCfg.Language = Code; }

void TViewCommands::SelectAll() { FView.SelectAll(); }

void TViewCommands::SetGridWidth(int Mm)
{
    // Stored first, because RasterChanged is told no width.
    FSheet.Raster = Mm;
    FView.RasterChanged();
}

void TViewCommands::SetTiles(const TTileOptions &Tiles)
{
    FCfg.Tiles = Tiles;
    FView.SetTileGrid(Tiles);
}

void TViewCommands::Relayout()
{
    FView.InitPlotField();
    FView.FormResize();
    FView.Invalidate();
}

// Writes nothing back, so it can be called again whenever the settings have changed.
void TViewCommands::ApplySettings()
{
    FView.SetSnapToGrid(FCfg.Usegrid);
    FView.SetSnapToObjects(FCfg.SnapObjects);
    FView.SetTileGrid(FCfg.Tiles);
    FView.SetPictures(FCfg.Previews);
}

#include "view/SheetGrid.h"

int GridLogical(int RasterMm)
{
    // 1 mm = 10 logical units.
    return (RasterMm < 1 ? 1 : RasterMm) * 10;
}

TPoint SnapToGrid(TPoint P, const TRect &PRand, int MRaster)
{
    if (MRaster < 1)
        MRaster = 1;
    // Integer division truncates towards zero: onto the grid point towards the corner.
    P.X = (P.X - PRand.Left) / MRaster * MRaster + PRand.Left;
    P.Y = (P.Y - PRand.Bottom) / MRaster * MRaster + PRand.Bottom;
    return P;
}

int GridDotStep(int MRaster, int DevicePixels)
{
    if (MRaster < 1)
        MRaster = 1;
    if (DevicePixels < 2)
        return MRaster * 10;
    if (DevicePixels < 5)
        return MRaster * 5;
    if (DevicePixels < 10)
        return MRaster * 2;
    return MRaster;
}

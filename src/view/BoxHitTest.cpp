/*
 * Finds the topmost box under a sheet point.
 */
#include "view/BoxHitTest.h"
#include "sheet/BoxGeometry.h"

int HitBox(const TEPSList &List, double x, double y)
{
    for (int i = List.Count() - 1; i >= 0; --i) {
        const TFRect f = BoxFrame(*List.Boxes(i));
        // y grows upwards on the sheet, so Bottom is the smaller value.
        if (f.Left <= x && x <= f.Right && f.Bottom <= y && y <= f.Top)
            return i;
    }
    return -1;
}

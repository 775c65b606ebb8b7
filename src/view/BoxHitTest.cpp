#include "view/BoxHitTest.h"

int HitBox(const TEPSList &List, double x, double y)
{
    for (int i = List.Count() - 1; i >= 0; --i) {
        const TEPSBox *b = List.Boxes(i);
        if (b->Orig.X <= x && x <= b->Orig.X + b->Size.X && b->Orig.Y <= y
            && y <= b->Orig.Y + b->Size.Y)
            return i;
    }
    return -1;
}

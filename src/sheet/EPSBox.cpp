/*
 * Copies and compares sheet boxes field by field; a field added to TEPSBox has to be added to both
 * Assign and operator==, or changes to it get lost or go unnoticed.
 */
#include "sheet/EPSBox.h"

TEPSBox::TEPSBox(const TFPoint &BoxSize) : Size(BoxSize) {}

void TEPSBox::Assign(const TEPSBox &ABox)
{
    PSBoxName = ABox.PSBoxName;
    BoxTyp = ABox.BoxTyp;
    Orig = ABox.Orig;
    Offs = ABox.Offs;
    Size = ABox.Size;
    BFont = ABox.BFont;
    Page = ABox.Page;
    XScale = ABox.XScale;
    YScale = ABox.YScale;
    Rotation = ABox.Rotation;
}

bool operator==(const TEPSBox &a, const TEPSBox &b)
{
    // The scales are compared exactly, without a tolerance.
    return a.PSBoxName == b.PSBoxName && a.BoxTyp == b.BoxTyp && a.Orig == b.Orig && a.Offs == b.Offs
        && a.Size == b.Size && a.BFont == b.BFont && a.Page == b.Page && a.XScale == b.XScale
        && a.YScale == b.YScale && a.Rotation == b.Rotation;
}

/*
 * Keeps the centimetres and per cents of a picture's two sides in step. A usable entry becomes a
 * length first, and SetSide derives the per cent from it, so both units of a side come from one
 * number. Editing refuses nothing; SizeFieldsProblem judges the fields separately.
 */
#include "sheet/SizeFields.h"
#include "sheet/BoxGeometry.h"
#include "sheet/EPSBox.h"
#include <QCoreApplication>
#include <QString>
#include <cmath>

namespace {

// A side without a natural size reads as 100 per cent, which avoids a division by zero.
double Percent(double cm, double natural) { return natural > 0 ? cm / natural * 100.0 : 100.0; }

bool Usable(double v) { return std::isfinite(v) && v > 0; }

// One side's two fields from its length in cm.
void SetSide(TSizeFields &f, bool Width, double Cm, double Natural)
{
    (Width ? f.WidthCm : f.HeightCm) = Cm;
    (Width ? f.WidthPercent : f.HeightPercent) = Percent(Cm, Natural);
}

} // namespace

TFPoint NaturalPlacedSize(const TEPSBox &Box)
{
    // A picture of 4 x 3 cm lies 3 x 4 at 90 or 270 degrees and 4 x 3 at 0 or 180.
    const bool across = ValidRotation(Box.Rotation) % 180 != 0;
    return across ? TFPoint{Box.Size.Y, Box.Size.X} : Box.Size;
}

TSizeFields SizeFieldsForCm(const TFPoint &Natural, double WidthCm, double HeightCm)
{
    TSizeFields f;
    SetSide(f, true, WidthCm, Natural.X);
    SetSide(f, false, HeightCm, Natural.Y);
    return f;
}

TSizeFields SizeFieldsAfterEdit(const TSizeFields &Before, const TFPoint &Natural, TSizeField Field, double Value,
                                bool Lock)
{
    TSizeFields f = Before;
    const bool width = Field == sfWidthCm || Field == sfWidthPercent;
    const bool percent = Field == sfWidthPercent || Field == sfHeightPercent;
    double &field = Field == sfWidthCm ? f.WidthCm
        : Field == sfHeightCm          ? f.HeightCm
        : Field == sfWidthPercent      ? f.WidthPercent
                                       : f.HeightPercent;
    field = Value;
    const double natural = width ? Natural.X : Natural.Y;
    // A "0" on the way to "0.5" ends here: it stays in its own field, and the other three keep the
    // last usable size.
    if (!Usable(Value) || !Usable(natural))
        return f;
    const double cm = percent ? Value / 100.0 * natural : Value;
    SetSide(f, width, cm, natural);
    if (!Lock)
        return f;
    // The other side by the ratio of the sides before the edit.
    const double oldThis = width ? Before.WidthCm : Before.HeightCm;
    const double oldOther = width ? Before.HeightCm : Before.WidthCm;
    const double otherNatural = width ? Natural.Y : Natural.X;
    if (!Usable(oldThis) || !Usable(oldOther) || !Usable(otherNatural))
        return f;
    // With Before at 10 x 5 cm and the width set to 4, the height becomes 4 * 5 / 10 = 2 cm. The
    // ratio is that of the fields, not the natural one, so a stretched picture stays stretched.
    SetSide(f, !width, cm * oldOther / oldThis, otherNatural);
    return f;
}

static_assert(MinBoxScale == 0.001 && MaxBoxScale == 100.0, "the message names the limits");

QString SizeFieldsProblem(const TSizeFields &Fields)
{
    // The slack lets a factor pass that rounding has pushed just past a limit; it is smaller at
    // the lower end, where the limit itself is only 0.001.
    for (double p : {Fields.WidthPercent, Fields.HeightPercent})
        if (!std::isfinite(p) || p / 100.0 < MinBoxScale - 1e-12 || p / 100.0 > MaxBoxScale + 1e-9)
            return QCoreApplication::translate("SizeFields", "Die Größe muss zwischen 0,1 % und 10000 % der Originalgröße liegen");
    return QString();
}

/*
 * Derives the sheet's measures from its paper format. SetPaperFormat puts the portrait size in
 * PapSize, which has to be current before it is passed to InitSheetGeometry for margins, rulers
 * and grid. ShownSize swaps it for landscape, and the footnote range builds on that.
 */
#include "sheet/Sheet.h"
#include "sheet/PaperFormat.h"
#include "util/NumberUtils.h"
#include <cmath>

TSheet::TSheet()
{
    SetPaperFormat(PaperFormat);
    InitSheetGeometry(PapSize);
}

void TSheet::SetPaperFormat(TPaperFormat format)
{
    PaperFormat = format;
    PapSize = PaperFormatSize(format, UserSize);
}

// The ruler step for a portrait height h: 0.1, 0.2 or 0.5 times a power of ten.
static double RulerStep(double h)
{
    // The 0.05 keeps h / e between about 1.12 and 11.2: 29.6 gives e = 10, a = 2.96 and step 2; 11
    // gives e = 1 and step 0.5.
    const double e = std::pow(10.0, std::floor(std::log10(std::fabs(h)) - 0.05));
    const double a = h / e;
    double factor = 0.5;
    if (a <= 2.1)
        factor = 0.1;
    else if (a <= 5.1)
        factor = 0.2;
    return factor * e;
}

void TSheet::InitSheetGeometry(const TFPoint &PaperSize)
{
    const double h = PaperSize.Y;
    URand.Left = h / 40.0;
    URand.Bottom = h / 40.0;
    URand.Top = h / 120.0;
    URand.Right = h / 120.0;

    Lineal.Schrift = h / 80.0;
    Lineal.Abstand = h / 120.0;
    Lineal.Grob = h / 200.0;
    Lineal.Fein = h / 400.0;
    Lineal.Skala = (h != 0.0 && std::isfinite(h)) ? RulerStep(h) : 0.0;

    // Steps up to 0.5 round to 0, which GridWidth() raises to 1.
    Raster = static_cast<int>(RoundHalfEven(Lineal.Skala));

    // Overwrites the footnote's position, so a loaded one must be set afterwards.
    FootBox.Orig = TFPoint{FootPosX, FootPosY};
    FootBox.BFont.PSFontTyp = 1;
    FootBox.BFont.PSSize = static_cast<uint16_t>(RoundHalfEven(Lineal.Schrift * PointsPerCm));
    FootBox.BFont.PSStyle = 0;
    FootBox.BFont.PSColor = 0;
    FootBox.PSBoxName = QStringLiteral("[neu]");
    FootBox.BoxTyp = btDefault;
}

TFPoint TSheet::ShownSize() const
{
    return QuerFormat ? TFPoint{PapSize.Y, PapSize.X} : PapSize;
}

TFRect TSheet::FootPositionRange() const
{
    const TFPoint shown = ShownSize();
    TFRect r;
    r.Left = 0.2;
    r.Right = shown.X - 5.0;
    r.Bottom = 0.2;
    r.Top = shown.Y - 0.5;
    return r;
}

void TSheet::MarkChangedIfBoxes()
{
    if (!EPSList.IsEmpty())
        chg = true;
}

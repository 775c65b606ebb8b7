#include "sheet/PSFont.h"

// Courier is shown in the PostScript face itself (fontconfig finds the clone
// Ghostscript prints with): the metric twin Courier New stands for is a sans
// face whose glyphs reach further at both ends of a text.
const TFontType PSFontTable[PSFontCount] = {
    {"Times New Roman", {"Times-Roman", "Times-Italic", "Times-Bold", "Times-BoldItalic"}},
    {"Arial", {"Helvetica", "Helvetica-Oblique", "Helvetica-Bold", "Helvetica-BoldOblique"}},
    {"Courier", {"Courier", "Courier-Oblique", "Courier-Bold", "Courier-BoldOblique"}},
    {"Symbol", {"Symbol", "Symbol", "Symbol", "Symbol"}},
};

bool operator==(const TPSFont &a, const TPSFont &b)
{
    return a.PSFontTyp == b.PSFontTyp && a.PSSize == b.PSSize && a.PSAngle == b.PSAngle
        && a.PSStyle == b.PSStyle && a.PSColor == b.PSColor;
}

int ValidFontTyp(int typ) { return typ >= 0 && typ < PSFontCount ? typ : 1; }

static int ValidFontStyle(int style) { return style >= 0 && style < 4 ? style : 0; }

QString PSFontName(const TPSFont &font) { return QString::fromLatin1(PSFontNameBytes(font)); }

const char *PSFontNameBytes(const TPSFont &font)
{
    return PSFontTable[ValidFontTyp(font.PSFontTyp)].PSName[ValidFontStyle(font.PSStyle)];
}

QString ScreenFontName(const TPSFont &font)
{
    return QString::fromLatin1(PSFontTable[ValidFontTyp(font.PSFontTyp)].WinName);
}

#pragma once
#include <QString>
#include <cstdint>

// The PostScript font of a text.
struct TPSFont
{
    uint16_t PSFontTyp = 1; // row of PSFontTable: 0 Times, 1 Helvetica, 2 Courier, 3 Symbol
    uint16_t PSSize = 18;   // points
    double PSAngle = 0.0;   // degrees counter-clockwise, about the text's origin
    uint16_t PSStyle = 0;   // column: bit 0 italic, bit 1 bold
    uint32_t PSColor = 0;   // red in the low byte, then green, then blue
};

bool operator==(const TPSFont &a, const TPSFont &b);
inline bool operator!=(const TPSFont &a, const TPSFont &b) { return !(a == b); }

struct TFontType
{
    const char *WinName;   // screen font standing in for the family
    const char *PSName[4]; // indexed by PSStyle
};

constexpr int PSFontCount = 4;
extern const TFontType PSFontTable[PSFontCount];

// Hand-edited files may carry values outside 0..3: those fall back to row 1
// (Helvetica) and column 0 (regular), the defaults of a new text.
int ValidFontTyp(int typ);

QString PSFontName(const TPSFont &font);   // PostScript name for the job
const char *PSFontNameBytes(const TPSFont &font); // the same, as the job writes it
QString ScreenFontName(const TPSFont &font); // screen font for the view

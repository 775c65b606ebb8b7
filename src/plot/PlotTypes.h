#pragma once
// Small value types of the plot engine and its canvas.

#include <cstdint>

#include <QColor>

// A colour as 0x00BBGGRR: red in bits 0-7, green in 8-15, blue in 16-23.
using TColor = std::uint32_t;

constexpr TColor MakeColor(int r, int g, int b)
{
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}
constexpr int ColorRed(TColor c) { return int(c & 0xFF); }
constexpr int ColorGreen(TColor c) { return int((c >> 8) & 0xFF); }
constexpr int ColorBlue(TColor c) { return int((c >> 16) & 0xFF); }

inline QColor ToQColor(TColor c) { return QColor(ColorRed(c), ColorGreen(c), ColorBlue(c)); }
inline TColor FromQColor(const QColor &c) { return MakeColor(c.red(), c.green(), c.blue()); }

constexpr TColor clBlack = MakeColor(0, 0, 0);
constexpr TColor clWhite = MakeColor(255, 255, 255);
constexpr TColor clYellow = MakeColor(255, 255, 0);

// Integer point and rectangle of logical or device units. In logical units y points
// upwards and Top is above Bottom.
struct TPoint
{
    std::int32_t X = 0;
    std::int32_t Y = 0;
};
inline bool operator==(const TPoint &a, const TPoint &b) { return a.X == b.X && a.Y == b.Y; }
inline bool operator!=(const TPoint &a, const TPoint &b) { return !(a == b); }

struct TRect
{
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
};
inline bool operator==(const TRect &a, const TRect &b)
{
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}
inline bool operator!=(const TRect &a, const TRect &b) { return !(a == b); }

// Raster mode of the pen: copy replaces the pixel, xor combines it, so that drawing
// the same figure twice restores the image.
enum TPenMode { pmCopy, pmXor };

enum TPenStyle { psSolid, psDot, psDashDot, psDash, psDashDotDot, psClear };

enum TBrushStyle { bsSolid, bsClear };

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2 };
using TFontStyles = unsigned;

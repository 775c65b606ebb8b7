// Plot text: the text font, measurement, anchors, markup and number labels.
#include "plot/Viviroz.h"

#include <cmath>

#include "plot/PlotRounding.h"
#include "util/NumberUtils.h"
#include "util/TextMarkup.h"

namespace {

TFontStyles StyleOfNumber(std::uint16_t Style)
{
    switch (Style) {
    case 1: return fsItalic;
    case 2: return fsBold;
    case 3: return fsBold | fsItalic;
    default: return 0;
    }
}

// Logical units per inch: the point size of a font is measured in them.
double LogicalPerInch(TUnits u, double sc) { return u == unMetric ? 2.54 * sc : sc; }

} // namespace

// Measuring and drawing both take their font from here, which keeps widths in step with the text
// on screen. The negative height means character height: 0.5 units at scy0 = 100 give -50. An
// angle of 45 degrees becomes 450 tenths, negated when RotReverse is set.
TCanvasFont TPlot::BuildTextFont() const
{
    TCanvasFont f;
    f.Name = GetTextFont();
    f.Height = -BoundedRound(TextHgt * scy0);
    f.Style = TextStyle;
    f.Weight = (TextStyle & fsBold) ? 600 : 400;
    const int tenths = BoundedRound(TextAngle * 10.0);
    f.Escapement = RotReverse ? -tenths : tenths;
    if (PlotCanvas)
        f.Color = PlotCanvas->Font.Color;
    return f;
}

double TPlot::GetTextHeight() const { return TextHgt; }

double TPlot::GetTextWidth(const QString &s) const
{
    // Measured with the font that the text is drawn in (face, height and style), with or
    // without a canvas, so that the sheet file reader and the screen agree.
    const TCanvasFont f = BuildTextFont();
    const double w = MeasureTextWidth(f.Name, -f.Height, f.Style, WithoutMarkers(s));
    // Rounded to whole logical units before scaling: 123.4 at scx0 = 100 gives 1.23.
    return std::nearbyint(w) / scx0;
}

double TPlot::GetTextAscent() const
{
    const TCanvasFont f = BuildTextFont();
    return MeasureTextAscent(f.Name, -f.Height, f.Style) / scy0;
}

void TPlot::SetTextFont(const QString &FName)
{
    // Without a canvas the face name is kept in the plot itself. Names differing only in case
    // count as equal.
    QString &face = PlotCanvas ? PlotCanvas->Font.Name : FFontName;
    if (face.compare(FName, Qt::CaseInsensitive) != 0)
        face = FName;
    FontChange = true;
}

void TPlot::SetTextHeight(double ASize)
{
    if (std::isnan(ASize))
        return;
    // Limits the size so that the scaled height stays within MaxPlotInt. The bounds are in order
    // only while scy0 is positive.
    ASize = std::clamp(ASize, -MaxPlotInt / scy0, MaxPlotInt / scy0);
    const int h = BoundedRound(ASize * scy0);
    if (PlotCanvas)
        PlotCanvas->Font.Height = -h;
    else
        FFontHeight = -h;
    // Keeps the unrounded size; BuildTextFont works from this value and not from the canvas font's
    // height.
    TextHgt = float(ASize);
    FontChange = true;
}

// Converts points, 72 to the inch, into a height. For metric units with scy0 = 100 an inch has 254
// logical units, so 12 points give 42.3, stored as 42, and TextHgt becomes 0.42.
void TPlot::SetTextSize(double ASize)
{
    const double lpi = LogicalPerInch(PlotUnits, scy0);
    int &height = PlotCanvas ? PlotCanvas->Font.Height : FFontHeight;
    if (std::isnan(ASize))
        return;
    const int current = BoundedRound(std::fabs(double(height)) * 72.0 / lpi);
    const int wanted = BoundedRound(ASize);
    // A height that already rounds to the wanted size is left alone: 43 reads as 12 points and is
    // not pulled to 42.
    if (wanted != current || height == 0)
        height = -BoundedRound(wanted * lpi / 72.0);
    TextHgt = float(std::fabs(height) / scy0);
    FontChange = true;
}

void TPlot::SetTextStyle(std::uint16_t Style)
{
    const TFontStyles s = StyleOfNumber(Style);
    if (s != TextStyle) {
        TextStyle = s;
        FontChange = true;
    }
}

void TPlot::SetTextDir(double Angle)
{
    if (!std::isfinite(Angle))
        return;
    // A turn more or less is the same direction.
    Angle = std::fmod(Angle, 360.0);
    if (float(Angle) != TextAngle)
        TextAngle = float(Angle);
    FontChange = true;
}

// Anchors the whole text first, then draws it piece by piece along the baseline. The canvas font
// is borrowed for the call and restored at the end.
void TPlot::PlotColStr(double X, double Y, const QString &S, bool Format, std::uint16_t Align,
                       TColor Farbe)
{
    if (!PlotCanvas)
        return;
    TPlotCanvas &c = *PlotCanvas;
    const TCanvasFont previous = c.Font;
    c.Font = BuildTextFont();
    c.Font.Color = Farbe;
    FontChange = false;

    QString text = POEMConvert ? OemToWinText(S) : S;
    Align %= 10;
    const QString plain = WithoutMarkers(text);
    // Text without markers takes the plain path as a single piece.
    Format = Format && plain.size() < text.size();

    const double w = GetTextWidth(plain);
    const double h = MarkupCellFactor * GetTextHeight();
    const double rad = TextAngle * M_PI / 180.0;
    const double sn = std::sin(rad), cs = std::cos(rad);

    // The offset from the anchor to the cell's top-left corner, before rotation. 1 to 3 start at
    // the point, 4 to 6 are centred, 7 to 9 end there; within each group the text stands on the
    // point, is centred on it or hangs below it. 0 applies no offset.
    double a = 0.0, b = 0.0;
    switch (Align) {
    case 1: b = h; break;
    case 2: b = 0.55 * h; break;
    case 3: b = 0.1 * h; break;
    case 4: a = -w / 2; b = h; break;
    case 5: a = -w / 2; b = 0.55 * h; break;
    case 6: a = -w / 2; b = 0.1 * h; break;
    case 7: a = -w; b = h; break;
    case 8: a = -w; b = 0.55 * h; break;
    case 9: a = -w; b = 0.1 * h; break;
    default: break;
    }
    // Turns the offset by the text angle, so the anchor holds for slanted text too.
    X += a * cs - b * sn;
    Y += a * sn + b * cs;

    c.TransparentText = TextBackMode;
    QVector<TMarkupPiece> pieces;
    if (Format)
        pieces = SplitMarkup(text);
    else if (!text.isEmpty())
        pieces.append(TMarkupPiece{text, 0});
    for (const TMarkupPiece &piece : pieces) {
        // Raised and lowered pieces shift at right angles to the baseline, not simply up or down.
        const double o = piece.Level * MarkupStep * h;
        const double px = X - sn * o, py = Y + cs * o;
        int gx, gy;
        Scale(px + UserOrigin.X, py + UserOrigin.Y, gx, gy);
        c.TextOut(gx, gy, piece.Text);
        const double t = GetTextWidth(piece.Text) + MarkupGap;
        // Advances by the piece's width and takes its shift off again, so the next piece starts
        // from the baseline.
        X = px + t * cs + sn * o;
        Y = py + t * sn - cs * o;
    }
    c.Font = previous;
}

void TPlot::PlotStr(double X, double Y, const QString &S, bool Format, std::uint16_t Align,
                    std::uint16_t TPFarbe)
{
    PlotColStr(X, Y, S, Format, Align, PlotColor(TPFarbe));
}

void TPlot::PlotFontStr(double X, double Y, const QString &S, bool Format, std::uint16_t Align,
                        TColor Farbe, const QString &FName)
{
    SetTextFont(FName);
    PlotColStr(X, Y, S, Format, Align, Farbe);
}

// Measures again after each dropped character; the result may be empty.
QString TPlot::StrTrunc(const QString &s, double x) const
{
    QString r = s;
    while (!r.isEmpty() && GetTextWidth(r) > x)
        r.chop(1);
    return r;
}

QString TPlot::ANumb(double F, int N)
{
    // A negative N rounds before the point, halves away from zero: 1250 with N = -2 gives 1300,
    // and -1250 gives -1300.
    if (N < 0) {
        const double m = std::pow(10.0, -N);
        const double sign = F > 0 ? 1.0 : (F < 0 ? -1.0 : 0.0);
        F = m * std::trunc(F / m + 0.5 * sign);
        N = 0;
    }
    QString s = FormatFixed(10, N, QChar(), F);
    int i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    return s.mid(i, 10);
}

QString TPlot::ZNumb(double x, int n)
{
    const QString s = ANumb(x, n);
    // The separator is the one ANumb wrote, so that grouping works in every locale.
    const QChar sep = EffectiveDecSep(QChar());
    int p = s.indexOf(sep);
    if (p < 0)
        p = s.size();
    QString intPart = s.left(p);
    QString sign;
    // The sign is set aside so that it does not count as a digit; otherwise -123 would be grouped
    // as "- 123".
    if (intPart.startsWith(QLatin1Char('-'))) {
        sign = QStringLiteral("-");
        intPart.remove(0, 1);
    }
    QString groupedInt;
    for (int i = 0; i < intPart.size(); ++i) {
        // Whole digits are grouped from the right, decimals from the left: 12345.6789 becomes 12
        // 345.678 9.
        if (i > 0 && (intPart.size() - i) % 3 == 0)
            groupedInt += QLatin1Char(' ');
        groupedInt += intPart[i];
    }
    QString result = sign + groupedInt;
    if (p < s.size()) {
        const QString frac = s.mid(p + 1);
        result += sep;
        for (int i = 0; i < frac.size(); ++i) {
            if (i > 0 && i % 3 == 0)
                result += QLatin1Char(' ');
            result += frac[i];
        }
    }
    return result;
}

QString TPlot::FloatToPlotStr(double Value, int n)
{
    QString s = FormatNormalized(n, QLatin1Char(','), Value);
    // Rewrites an exponent with markers, so 1,5E6 becomes 1,5·10^6_.
    if (s.contains(QLatin1Char('E'))) {
        s.replace(QLatin1Char('E'), QStringLiteral("·10^"));
        s += QLatin1Char('_');
    }
    return s;
}

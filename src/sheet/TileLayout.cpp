/*
 * Turns a tile paper's text and an overlap into a grid of pages covering a sheet. The parsed paper
 * feeds the overlap check, and both go into the layout, whose steps then place each tile. The
 * layout divides by the printable length less the overlap, so an overlap has to pass the check
 * before tiles are laid out.
 */
#include "sheet/TileLayout.h"
#include "sheet/PaperFormat.h"
#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

int TilesAlong(double sheet, double area, double overlap)
{
    // Without this case a sheet shorter than the overlap would get 0 tiles. The tolerance absorbs
    // rounding in the lengths.
    if (sheet <= area + 1e-9)
        return 1;
    // n tiles cover n * (area - overlap) + overlap. Sheet 42, area 20, overlap 1: 41 / 19 = 2.16,
    // so 3 tiles.
    return static_cast<int>(std::ceil((sheet - overlap) / (area - overlap) - 1e-9));
}

TTileLayout LayoutOn(double sheetW, double sheetH, double pageW, double pageH, double overlap, bool landscape)
{
    TTileLayout l;
    l.PageWidth = pageW;
    l.PageHeight = pageH;
    l.Landscape = landscape;
    l.StepX = l.AreaWidth() - overlap;
    l.StepY = l.AreaHeight() - overlap;
    l.Cols = TilesAlong(sheetW, l.AreaWidth(), overlap);
    l.Rows = TilesAlong(sheetH, l.AreaHeight(), overlap);
    return l;
}

} // namespace

QString ParseTilePaper(const QString &Text, TTilePaper &Paper)
{
    const QString t = Text.trimmed();
    // Set before the text is recognised; on failure Width and Height keep their old values.
    Paper.Name = t;
    const QString lower = t.toLower();
    const TFPoint none{0, 0};
    if (lower == QLatin1String("a4") || lower == QLatin1String("a3")) {
        const TFPoint s = PaperFormatSize(lower == QLatin1String("a4") ? piA4 : piA3, none);
        Paper.Width = s.X;
        Paper.Height = s.Y;
        Paper.Name = t.toUpper();
        return QString();
    }
    if (lower == QLatin1String("letter")) {
        Paper.Width = 21.59;
        Paper.Height = 27.94;
        Paper.Name = QStringLiteral("Letter");
        return QString();
    }
    // A digit must precede the decimal sign: "42," matches, ".5" does not.
    static const QRegularExpression size(QStringLiteral("^(\\d+(?:[.,]\\d*)?)\\s*[xX×]\\s*(\\d+(?:[.,]\\d*)?)$"));
    const QRegularExpressionMatch m = size.match(t);
    if (m.hasMatch()) {
        bool okW = false, okH = false;
        const double w = QString(m.captured(1)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&okW);
        const double h = QString(m.captured(2)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&okH);
        // Room for the margins and some of the sheet, and no larger than a sheet can be.
        if (okW && okH && w > 2 * TileMargin + 1 && h > 2 * TileMargin + 1 && w <= 1000 && h <= 1000) {
            // Stored upright whatever the order typed: "59.4x42" gives 42 by 59.4.
            Paper.Width = std::min(w, h);
            Paper.Height = std::max(w, h);
            return QString();
        }
    }
    return QCoreApplication::translate("TileLayout", "Unbekanntes Papier für Kacheln: %1 (A4, A3, Letter oder BREITExHÖHE in cm)").arg(t);
}

QString TileOverlapProblem(const TTilePaper &Paper, double Overlap)
{
    const double shorter = std::min(Paper.Width, Paper.Height) - 2 * TileMargin;
    // The limit itself is refused, so the message names the tenth below it: a printable width of
    // 20 gives 9.9, not 10.0.
    if (!std::isfinite(Overlap) || Overlap < 0 || Overlap >= shorter / 2)
        return QCoreApplication::translate("TileLayout", "Überlappung der Kacheln muss zwischen 0 und %1 cm liegen")
            .arg(QString::number(std::floor(shorter / 2 * 10 - 1e-9) / 10, 'f', 1));
    return QString();
}

TTileLayout LayoutTiles(double SheetWidth, double SheetHeight, const TTilePaper &Paper,
                        TTileOrientation Orientation, double Overlap)
{
    const TTileLayout portrait = LayoutOn(SheetWidth, SheetHeight, Paper.Width, Paper.Height, Overlap, false);
    const TTileLayout landscape = LayoutOn(SheetWidth, SheetHeight, Paper.Height, Paper.Width, Overlap, true);
    switch (Orientation) {
    case toPortrait:
        return portrait;
    case toLandscape:
        return landscape;
    case toAuto:
        break;
    }
    return landscape.Count() < portrait.Count() ? landscape : portrait;
}

bool FitsOneTile(double SheetWidth, double SheetHeight, const TTileLayout &Layout)
{
    // TilesAlong's rounding can give 1 for a sheet a hair larger than the area, so the lengths are
    // compared as well.
    return Layout.Count() == 1 && SheetWidth <= Layout.AreaWidth() + 1e-9
        && SheetHeight <= Layout.AreaHeight() + 1e-9;
}

void TileOrigin(const TTileLayout &Layout, double SheetHeight, int Row, int Col, double &X, double &Y)
{
    X = Col * Layout.StepX;
    // Y grows upwards and row 0 touches the sheet's top edge, so the last row may start below 0:
    // height 50, area 28.7, step 27.7 give 21.3, then -6.4.
    Y = SheetHeight - Row * Layout.StepY - Layout.AreaHeight();
}

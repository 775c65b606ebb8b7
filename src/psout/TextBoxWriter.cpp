#include "psout/TextBoxWriter.h"
#include "psout/DscText.h"
#include "streams/ExtStreams.h"
#include "psout/PsFormat.h"
#include "sheet/BoxGeometry.h"
#include "sheet/EPSBox.h"
#include "sheet/SheetLength.h"
#include "sheet/TextSize.h"
#include "util/TextMarkup.h"

namespace {

// Symbol's letters are its Greek and math glyphs: re-encoded it would print Latin.
bool KeepsOwnEncoding(const TPSFont &font) { return ValidFontTyp(font.PSFontTyp) == 3; }

// A short decimal with the point: trailing zeros dropped, never "-0".
QString PsNumber(double value, int decimals)
{
    QString s = QString::number(value, 'f', decimals);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString ShowLine(const QString &text)
{
    return QStringLiteral("(") + EscapePsString(text) + QStringLiteral(") show");
}

// The pieces as the screen sets them: each one raised or lowered by its level, the
// next one after the printed width plus the gap.
void WriteMarkupPieces(TWriteFileStream &out, const QString &text, int size)
{
    const double step = MarkupStep * MarkupCellFactor * size; // points
    double gap = 0.0;                                         // centimetres
    int level = 0;
    bool first = true;
    for (const TMarkupPiece &piece : SplitMarkup(text)) {
        if (!first)
            gap += MarkupGap;
        first = false;
        if (piece.Text.isEmpty())
            continue;
        if (gap != 0.0 || piece.Level != level)
            out.WriteAnsiStringLine(PsNumber(gap, 2) + QStringLiteral(" cm ")
                                    + PsNumber((piece.Level - level) * step, 3) + QStringLiteral(" rmoveto"));
        gap = 0.0;
        level = piece.Level;
        out.WriteAnsiStringLine(ShowLine(piece.Text));
    }
}

} // namespace

QString EscapePsString(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    // Line breaks and other control characters become "?", as in the job's
    // comments: a text keeps to its line.
    for (const QChar c : DscText(text)) {
        if (c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('\\'))
            out.append(QLatin1Char('\\'));
        out.append(c);
    }
    return out;
}

void WriteTextBox(TWriteFileStream &out, const TEPSBox &box)
{
    const int size = TextPointSize(box.BFont);
    const QString name = QStringLiteral("/") + PSFontName(box.BFont);
    const QString points = QString::number(size);
    if (KeepsOwnEncoding(box.BFont)) {
        out.WriteAnsiStringLine(name + QStringLiteral(" findfont ") + points + QStringLiteral(" scalefont setfont"));
    } else {
        out.WriteAnsiStringLine("StEnc enc");
        out.WriteAnsiStringLine(name + QLatin1Char(' ') + points + QStringLiteral(" selfont"));
    }
    // A turned text turns about its origin, and only it: the state goes back after it.
    const double angle = box.BoxTyp == btText ? NormalAngle(box.BFont.PSAngle) : 0.0;
    const QString at = F4(StoredLength(box.Orig.X)) + QStringLiteral(" cm ") + F4(StoredLength(box.Orig.Y));
    if (angle != 0.0)
        out.WriteAnsiStringLine(QStringLiteral("gsave ") + at + QStringLiteral(" cm translate ") + PsNumber(angle, 4)
                                + QStringLiteral(" rotate 0 0 moveto"));
    else
        out.WriteAnsiStringLine(at + QStringLiteral(" cm moveto"));
    // Only text boxes are drawn with markup on the screen; the footnote is a file name.
    if (box.BoxTyp == btText && HasMarkers(box.PSBoxName))
        WriteMarkupPieces(out, box.PSBoxName, size);
    else
        out.WriteAnsiStringLine(ShowLine(box.PSBoxName));
    if (angle != 0.0)
        out.WriteAnsiStringLine("grestore");
}

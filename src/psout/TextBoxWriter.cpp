#include "psout/TextBoxWriter.h"
#include "psout/DscText.h"
#include "streams/ExtStreams.h"
#include "psout/PsFormat.h"
#include "sheet/BoxGeometry.h"
#include "sheet/EPSBox.h"
#include "sheet/SheetLength.h"
#include "sheet/TextSize.h"
#include "util/Cp1252.h"
#include "util/TextMarkup.h"
#include <charconv>

namespace {

// Symbol's letters are its Greek and math glyphs: re-encoded it would print Latin.
bool KeepsOwnEncoding(const TPSFont &font) { return ValidFontTyp(font.PSFontTyp) == 3; }

// A short decimal with the point: trailing zeros dropped, never "-0".
TNumberText PsNumber(double value, int decimals)
{
    TNumberText s = DecimalText(value, decimals);
    if (s.View().contains('.')) {
        while (s.back() == '0')
            s.Chop(1);
        if (s.back() == '.')
            s.Chop(1);
    }
    return s == "-0" ? TNumberText("0") : s;
}

// A whole number as QByteArray::number writes it.
TNumberText WholeText(int value)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return TNumberText(QByteArrayView(digits, end - digits));
}

// "(TEXT) show" as the job's bytes: EscapePsString's text in Windows-1252 as
// the stream's ToAnsi writes it, straight into the stream (a large sheet's
// texts are most of its job).
void WriteShowLine(TWriteFileStream &out, const QString &text)
{
    out.WriteChar('(');
    const QChar *c = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = c[i].unicode();
        if (u < 32 || u == 127 || (u >= 0x80 && u < 0xA0)) { // as DscText
            out.WriteChar('?');
        } else if (u < 0x80) {
            if (u == u'(' || u == u')' || u == u'\\')
                out.WriteChar('\\');
            out.WriteChar(char(u));
        } else {
            const int b = Cp1252Byte(c[i]);
            if (c[i].isHighSurrogate() && i + 1 < n && c[i + 1].isLowSurrogate())
                ++i; // one character, one replacement
            out.WriteChar(b >= 0 ? char(b) : '?');
        }
    }
    out.WriteAnsiStringLine(") show");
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
            out.WriteLineParts({PsNumber(gap, 2), " cm ", PsNumber((piece.Level - level) * step, 3), " rmoveto"});
        gap = 0.0;
        level = piece.Level;
        WriteShowLine(out, piece.Text);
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
    // The job's words and numbers here are ASCII, written as bytes.
    const int size = TextPointSize(box.BFont);
    const char *name = PSFontNameBytes(box.BFont);
    const TNumberText points = WholeText(size);
    if (KeepsOwnEncoding(box.BFont)) {
        out.WriteLineParts({"/", name, " findfont ", points, " scalefont setfont"});
    } else {
        out.WriteAnsiStringLine("StEnc enc");
        out.WriteLineParts({"/", name, " ", points, " selfont"});
    }
    // A turned text turns about its origin, and only it: the state goes back after it.
    const double angle = box.BoxTyp == btText ? NormalAngle(box.BFont.PSAngle) : 0.0;
    const TNumberText x = F4Text(StoredLength(box.Orig.X)), y = F4Text(StoredLength(box.Orig.Y));
    if (angle != 0.0)
        out.WriteLineParts({"gsave ", x, " cm ", y, " cm translate ", PsNumber(angle, 4), " rotate 0 0 moveto"});
    else
        out.WriteLineParts({x, " cm ", y, " cm moveto"});
    // Only text boxes are drawn with markup on the screen; the footnote is a file name.
    if (box.BoxTyp == btText && HasMarkers(box.PSBoxName))
        WriteMarkupPieces(out, box.PSBoxName, size);
    else
        WriteShowLine(out, box.PSBoxName);
    if (angle != 0.0)
        out.WriteAnsiStringLine("grestore");
}

#include "psout/TextBoxWriter.h"
#include "psout/DscText.h"
#include "streams/ExtStreams.h"
#include "psout/PsFormat.h"
#include "sheet/EPSBox.h"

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
    out.WriteAnsiStringLine("StEnc enc");
    out.WriteAnsiStringLine(QStringLiteral("/") + PSFontName(box.BFont) + QLatin1Char(' ')
                            + QString::number(box.BFont.PSSize) + QStringLiteral(" selfont"));
    out.WriteAnsiStringLine(F4(box.Orig.X) + QStringLiteral(" cm ") + F4(box.Orig.Y) + QStringLiteral(" cm moveto"));
    out.WriteAnsiStringLine(QStringLiteral("(") + EscapePsString(box.PSBoxName) + QStringLiteral(") show"));
}

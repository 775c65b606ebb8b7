/*
 * Swaps each control character for one question mark, so the length stays unchanged.
 */
#include "psout/DscText.h"

QString DscText(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c.unicode() < 32 || c.unicode() == 127 || (c.unicode() >= 0x80 && c.unicode() < 0xA0))
            c = QLatin1Char('?');
    return out;
}

/*
 * Strips, detects and splits at the "^" and "_" markers of a text. SplitMarkup scans once from
 * left to right and carries the level on from piece to piece.
 */
#include "util/TextMarkup.h"

namespace {

bool IsMarker(QChar c) { return c == QLatin1Char('^') || c == QLatin1Char('_'); }

} // namespace

QString WithoutMarkers(const QString &Text)
{
    QString p = Text;
    p.remove(QLatin1Char('_'));
    p.remove(QLatin1Char('^'));
    return p;
}

bool HasMarkers(const QString &Text)
{
    return Text.contains(QLatin1Char('^')) || Text.contains(QLatin1Char('_'));
}

QVector<TMarkupPiece> SplitMarkup(const QString &Text)
{
    QVector<TMarkupPiece> pieces;
    int level = 0;
    qsizetype i = 0;
    // An empty text gives no piece at all.
    while (i < Text.size()) {
        // One marker opens a piece; a second one right after it opens the next,
        // empty piece.
        if (Text[i] == QLatin1Char('^')) {
            ++level;
            ++i;
        } else if (Text[i] == QLatin1Char('_')) {
            --level;
            ++i;
        }
        qsizetype end = i;
        while (end < Text.size() && !IsMarker(Text[end]))
            ++end;
        // "a^2_b" gives "a" at 0, "2" at 1 and "b" at 0; "x^" ends with an empty piece at 1.
        pieces.append(TMarkupPiece{Text.mid(i, end - i), level});
        i = end;
    }
    return pieces;
}

#include "util/TextMarkup.h"

namespace {

bool IsMarker(QChar c) { return c == QLatin1Char('^') || c == QLatin1Char('_'); }

} // namespace

QString WithoutMarkers(const QString &s)
{
    QString p = s;
    p.remove(QLatin1Char('_'));
    p.remove(QLatin1Char('^'));
    return p;
}

bool HasMarkers(const QString &s)
{
    return s.contains(QLatin1Char('^')) || s.contains(QLatin1Char('_'));
}

QVector<TMarkupPiece> SplitMarkup(const QString &s)
{
    QVector<TMarkupPiece> pieces;
    int level = 0;
    qsizetype i = 0;
    while (i < s.size()) {
        // One marker opens a piece; a second one right after it opens the next,
        // empty piece.
        if (s[i] == QLatin1Char('^')) {
            ++level;
            ++i;
        } else if (s[i] == QLatin1Char('_')) {
            --level;
            ++i;
        }
        qsizetype end = i;
        while (end < s.size() && !IsMarker(s[end]))
            ++end;
        pieces.append(TMarkupPiece{s.mid(i, end - i), level});
        i = end;
    }
    return pieces;
}

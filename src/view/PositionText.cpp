#include "view/PositionText.h"

#include "util/NumberUtils.h"

QString PositionText(double x, double y)
{
    return QStringLiteral(" ") + FormatFixed(4, 1, QChar(), x).trimmed() + QStringLiteral(" cm / ")
        + FormatFixed(4, 1, QChar(), y).trimmed() + QStringLiteral(" cm");
}

QString BoxSizeText(const TFPoint &Size)
{
    return QStringLiteral("BBox:") + FormatFixed(5, 1, QChar(), Size.X).trimmed() + QStringLiteral("x")
        + FormatFixed(5, 1, QChar(), Size.Y).trimmed();
}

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

QString DragSizeText(const TFPoint &Size)
{
    return QStringLiteral("Größe: ") + FormatFixed(6, 2, QChar(), Size.X).trimmed() + QStringLiteral(" x ")
        + FormatFixed(6, 2, QChar(), Size.Y).trimmed() + QStringLiteral(" cm");
}

QString SelectionText(int Count, const TFPoint &Size)
{
    if (Count <= 0)
        return QString();
    const QString boxes = Count == 1 ? QStringLiteral("1 Box ausgewählt") : QString::number(Count) + QStringLiteral(" Boxen ausgewählt");
    return boxes + QStringLiteral(", ") + FormatFixed(6, 2, QChar(), Size.X).trimmed() + QStringLiteral(" x ")
        + FormatFixed(6, 2, QChar(), Size.Y).trimmed() + QStringLiteral(" cm");
}

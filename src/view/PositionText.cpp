/*
 * Builds the translated texts for position, sizes and selection; each number is formatted and
 * trimmed before it is put in.
 */
#include "view/PositionText.h"

#include "util/NumberUtils.h"
#include <QCoreApplication>

QString PositionText(double x, double y)
{
    return QCoreApplication::translate("PositionText", " %1 cm / %2 cm")
        .arg(FormatFixed(4, 1, QChar(), x).trimmed(), FormatFixed(4, 1, QChar(), y).trimmed());
}

QString BoxSizeText(const TFPoint &Size)
{
    return QCoreApplication::translate("PositionText", "BBox:%1x%2")
        .arg(FormatFixed(5, 1, QChar(), Size.X).trimmed(), FormatFixed(5, 1, QChar(), Size.Y).trimmed());
}

QString DragSizeText(const TFPoint &Size)
{
    return QCoreApplication::translate("PositionText", "Größe: %1 x %2 cm")
        .arg(FormatFixed(6, 2, QChar(), Size.X).trimmed(), FormatFixed(6, 2, QChar(), Size.Y).trimmed());
}

// One box is told apart, so that German keeps its own word for it.
QString SelectionText(int Count, const TFPoint &Size)
{
    if (Count <= 0)
        return QString();
    // Count fills %n and also picks the translation's plural form: 3 gives "3 Boxen ausgewählt".
    const QString boxes =
        Count == 1 ? QCoreApplication::translate("PositionText", "1 Box ausgewählt")
                   : QCoreApplication::translate("PositionText", "%n Boxen ausgewählt", nullptr, Count);
    // One arg call fills all three places in a single pass, so a percent sign inside boxes is not
    // taken for a place marker.
    return QCoreApplication::translate("PositionText", "%1, %2 x %3 cm")
        .arg(boxes, FormatFixed(6, 2, QChar(), Size.X).trimmed(), FormatFixed(6, 2, QChar(), Size.Y).trimmed());
}

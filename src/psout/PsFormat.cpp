#include "psout/PsFormat.h"
#include "sheet/SheetTypes.h"
#include "util/NumberUtils.h"
#include <cmath>

QString F3(double value) { return FormatFixed(3, 1, QLatin1Char('.'), value); }

QString F4(double value) { return FormatFixed(4, 1, QLatin1Char('.'), value); }

QString FPlace(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0.0");
    QString text = QString::number(value, 'f', 4);
    while (text.endsWith(QLatin1Char('0')) && text.at(text.size() - 2) != QLatin1Char('.'))
        text.chop(1);
    if (text == QLatin1String("-0.0"))
        text = QStringLiteral("0.0");
    return text;
}

long long BoundingBoxValue(double cm)
{
    return std::llrint(WholePoints(cm));
}

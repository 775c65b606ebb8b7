#include "sheet/SheetLength.h"
#include "util/NumberUtils.h"
#include <cmath>

double StoredLength(double cm)
{
    if (!std::isfinite(cm) || std::fabs(cm) > 1e12)
        return cm;
    // A division of the whole number of micrometres is the double nearest to
    // the four-decimal text, which is what reading the text gives.
    const double micrometres = std::round(cm * 1e4);
    return micrometres == 0 ? 0.0 : micrometres / 1e4;
}

QString StoredLengthText(double cm)
{
    if (!std::isfinite(cm))
        return QString::number(cm); // reads back as damaged: the default applies
    return FormatFixed(18, 4, QChar(), StoredLength(cm)); // the locale's separator, as ever
}

#include "controls/RangeErrors.h"

namespace {

const QString RangeCheckText = QStringLiteral("Fehler bei Bereichsprüfung");

QString radixText(qint32 Value, TNumMode NumMode)
{
    if (NumMode == nmDecimal || NumMode == nmZeroDec)
        return QString::number(Value);
    return NumModeStr(NumMode, Value, 1, 0, true);
}

} // namespace

QString EUserRangeError::RangeText(qint32 Min, qint32 Max, TNumMode NumMode)
{
    return radixText(Min, NumMode) + QStringLiteral(" .. ") + radixText(Max, NumMode);
}

EUserRangeError::EUserRangeError(qint32 Min, qint32 Max, TNumMode NumMode)
    : EUserIntError(RangeCheckText + QStringLiteral(" (") + RangeText(Min, Max, NumMode) + QLatin1Char(')'))
{
}

EUserFloatRangeError::EUserFloatRangeError(double Min, double Max, TNumFloatFormat FloatFormat, quint16 Digits,
                                           quint16 Decimal)
    : EUserIntError(RangeCheckText + QStringLiteral(" (") + FloatRangeText(Min, Max, FloatFormat, Digits, Decimal)
                    + QLatin1Char(')'))
{
}

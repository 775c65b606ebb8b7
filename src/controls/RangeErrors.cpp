/*
 * Composes the messages of the range errors. The bounds are formatted first, then put into the
 * translated sentence, and the finished string goes to the base class constructor. Integer bounds
 * are formatted here, float bounds by FloatRangeText.
 */
#include "controls/RangeErrors.h"

#include <QCoreApplication>

namespace {

// Translated at each call, so the text follows the translator installed when the error is raised.
// A translation must keep the %1, which takes the range.
QString RangeCheckText(const QString &Range)
{
    return QCoreApplication::translate("RangeErrors", "Fehler bei Bereichsprüfung (%1)").arg(Range);
}

QString radixText(qint32 Value, TNumMode NumMode)
{
    // Both decimal modes show the plain number: a bound of 5 reads "5" in nmZeroDec too, without
    // leading zeros. The other modes go through NumModeStr.
    if (NumMode == nmDecimal || NumMode == nmZeroDec)
        return QString::number(Value);
    return NumModeStr(NumMode, Value, 1, 0, true);
}

} // namespace

QString EUserRangeError::RangeText(qint32 Min, qint32 Max, TNumMode NumMode)
{
    // Min -5 and Max 10 in nmDecimal give "-5 .. 10", and the constructor below makes "Fehler bei
    // Bereichsprüfung (-5 .. 10)" of it.
    return radixText(Min, NumMode) + QStringLiteral(" .. ") + radixText(Max, NumMode);
}

EUserRangeError::EUserRangeError(qint32 Min, qint32 Max, TNumMode NumMode)
    : EUserIntError(RangeCheckText(RangeText(Min, Max, NumMode)))
{
}

EUserFloatRangeError::EUserFloatRangeError(double Min, double Max, TNumFloatFormat FloatFormat, quint16 Digits,
                                           quint16 Decimal)
    : EUserIntError(RangeCheckText(FloatRangeText(Min, Max, FloatFormat, Digits, Decimal)))
{
}

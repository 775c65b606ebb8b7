#pragma once
#include "util/FloatFieldFormat.h"
#include "util/NumberUtils.h"
#include "controls/UserErrors.h"

#include <QtGlobal>

// Raised when a range field is left with a value outside its range; the message
// is "Fehler bei Bereichsprüfung (Min .. Max)" with the range in the field's base.
class EUserRangeError : public EUserIntError
{
public:
    EUserRangeError(qint32 Min, qint32 Max, TNumMode NumMode);
    static QString RangeText(qint32 Min, qint32 Max, TNumMode NumMode);
};

// The same for float fields, the range in the field's display format.
class EUserFloatRangeError : public EUserIntError
{
public:
    EUserFloatRangeError(double Min, double Max, TNumFloatFormat FloatFormat, quint16 Digits, quint16 Decimal);
};

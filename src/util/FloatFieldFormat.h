#pragma once
#include <QChar>
#include <QString>

// Display formats of the float fields. The first five are the standard float
// formats (precision = Digits, decimals = Decimal); ffNormalized is the
// engineering notation and ffPrefix the unit-prefix notation, both with Digits
// as their digit mode.
enum TNumFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency, ffNormalized, ffPrefix };

// Value as a float field shows it, with the locale's separators.
QString FormatFieldFloat(double Value, TNumFloatFormat Format, int Digits, int Decimal);

// Reads a field's text: blanks are ignored, and so are the separators and the
// currency symbol that the field's own display puts in. False when unreadable.
bool ReadFieldFloat(const QString &Text, TNumFloatFormat Format, QChar ThSep, double &Value);

// "Min .. Max" in the field's format.
QString FloatRangeText(double Min, double Max, TNumFloatFormat Format, int Digits, int Decimal);

/*
 * Turns a double into a numeric field's text and back. Both directions ask EffectiveDecSep for the
 * decimal separator; reading first strips currency symbol, blanks and group separators as the
 * format requires, then parses what is left. The range text uses the same formatter, so limits
 * look like the field's values.
 */
#include "util/FloatFieldFormat.h"

#include "util/NumberUtils.h"

#include <QLocale>

QString FormatFieldFloat(double Value, TNumFloatFormat Format, int Digits, int Decimal)
{
    const QChar decSep = EffectiveDecSep(QChar());
    switch (Format) {
    case ffGeneral:
        return FormatFloatSep(TFloatFormat::ffGeneral, Digits, Decimal, Value, decSep);
    case ffExponent:
        return FormatFloatSep(TFloatFormat::ffExponent, Digits, Decimal, Value, decSep);
    case ffFixed:
        return FormatFloatSep(TFloatFormat::ffFixed, Digits, Decimal, Value, decSep);
    case ffNumber:
        return FormatFloatSep(TFloatFormat::ffNumber, Digits, Decimal, Value, decSep);
    // Digits has no effect here: the locale sets the layout and Decimal the decimals.
    case ffCurrency: {
        const QLocale locale;
        return locale.toCurrencyString(Value, locale.currencySymbol(), Decimal);
    }
    case ffNormalized:
        return FormatNormalized(Digits, decSep, Value);
    case ffPrefix:
        return FormatPrefixed(Digits, QStringLiteral(" "), decSep, Value);
    }
    return QString();
}

bool ReadFieldFloat(const QString &Text, TNumFloatFormat Format, QChar ThSep, double &Value)
{
    const QLocale locale;
    const QChar decSep = EffectiveDecSep(QChar());
    if (Format == ffPrefix) {
        QString t = Text;
        if (!ThSep.isNull() && ThSep != decSep)
            t.remove(ThSep);
        return TryPrefixStrToFloat(t, Value, decSep);
    }
    QString t = Text;
    if (Format == ffCurrency) {
        const QString symbol = locale.currencySymbol();
        if (!symbol.isEmpty())
            t.remove(symbol);
    }
    t = RemoveBlanks(t.trimmed());
    // The field's own display must read back.
    t.remove(QChar::Nbsp);
    // A thousands separator equal to the decimal one must stay, or "1,5" would become "15". With
    // '.' and ',' as the two, "1.234,5" becomes "1234,5".
    if (!ThSep.isNull() && ThSep != decSep)
        t.remove(ThSep);
    if (Format == ffNumber || Format == ffCurrency) {
        const QString group = locale.groupSeparator();
        if (!group.isEmpty() && group != QString(decSep))
            t.remove(group);
    }
    if (t.isEmpty())
        return false;
    QLocale reader = locale;
    // A group separator still in the text now makes it unreadable instead of being skipped: under
    // a German locale "1.234" fails here rather than giving 1234.
    reader.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = reader.toDouble(t, &ok);
    if (ok)
        Value = v;
    return ok;
}

QString FloatRangeText(double Min, double Max, TNumFloatFormat Format, int Digits, int Decimal)
{
    return FormatFieldFloat(Min, Format, Digits, Decimal) + QStringLiteral(" .. ")
           + FormatFieldFloat(Max, Format, Digits, Decimal);
}

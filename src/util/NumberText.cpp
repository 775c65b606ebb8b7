#include "util/NumberText.h"
#include "util/NumberUtils.h"
#include <cmath>
#include <cstring>

TNumberText::TNumberText(QByteArrayView text)
{
    if (text.size() <= InlineRoom) {
        std::memcpy(FText, text.data(), size_t(text.size()));
        FSize = int(text.size());
    } else {
        FLong = text.toByteArray();
    }
}

void TNumberText::Chop(qsizetype count)
{
    if (FLong.isNull())
        FSize -= int(count);
    else
        FLong.chop(count);
}

namespace {

// |Value| times 10^Decimals rounded to a whole number, where the double alone
// tells which way: the product stays below 10^7, so it is off by less than
// 2e-9, and a fraction that close to a half is left to the exact formatters
// (which round a decimal expansion of their own). False for those, for larger
// values and for NaN.
bool ScaledWhole(double Value, int Decimals, long long &Whole)
{
    static constexpr double Powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    if (Decimals < 0 || Decimals > 6)
        return false;
    const double Scaled = std::fabs(Value) * Powers[Decimals];
    if (!(Scaled < 1e7))
        return false;
    const double Floor = std::floor(Scaled);
    const double Fraction = Scaled - Floor; // exact
    if (std::fabs(Fraction - 0.5) < 1e-6)
        return false;
    Whole = static_cast<long long>(Floor) + (Fraction > 0.5 ? 1 : 0);
    return true;
}

long long PowerOfTen(int Exponent)
{
    long long Power = 1;
    while (Exponent-- > 0)
        Power *= 10;
    return Power;
}

// "-" when Negative, Whole / 10^Decimals, and its Decimals last digits behind the point.
TNumberText WholeAsDecimal(bool Negative, long long Whole, int Decimals)
{
    char Digits[24];
    int N = 0;
    do {
        Digits[N++] = char('0' + Whole % 10);
        Whole /= 10;
    } while (Whole > 0 || N <= Decimals); // at least one digit before the point
    char Text[32];
    int Size = 0;
    if (Negative)
        Text[Size++] = '-';
    for (int i = N - 1; i >= 0; --i) {
        if (i == Decimals - 1)
            Text[Size++] = '.';
        Text[Size++] = Digits[i];
    }
    return TNumberText(QByteArrayView(Text, Size));
}

} // namespace

TNumberText FixedText(int Precision, int Digits, double Value)
{
    long long Whole = 0;
    // At Digits decimals as long as the text keeps within Precision digits.
    if (Precision >= 2 && Precision <= 18 && ScaledWhole(Value, Digits, Whole) && Whole < PowerOfTen(Precision))
        return WholeAsDecimal(Value < 0 && Whole != 0, Whole, Digits);
    return TNumberText(FormatFixed(Precision, Digits, QLatin1Char('.'), Value).toLatin1());
}

TNumberText DecimalText(double Value, int Decimals)
{
    long long Whole = 0;
    if (ScaledWhole(Value, Decimals, Whole))
        return WholeAsDecimal(Value < 0, Whole, Decimals); // Qt's sign: also "-0.00"
    return TNumberText(QString::number(Value, 'f', Decimals).toLatin1());
}

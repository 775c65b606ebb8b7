#include "util/NumberText.h"
#include "util/NumberUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

// The job's numbers are written by FixedText and DecimalText; a job must stay
// the same to the byte, so each is held against the formatter it replaces.

namespace {

const double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Negative values, halves at each place (exact ones in binary too), values a
// hair off a half, ones whose shortest text ends in the half, tiny and large
// values, zeros of both signs, and what is no number.
const double Values[] = {
    0.0, -0.0, 0.05, -0.05, 0.15, -0.15, 0.25, -0.25, 0.35, 0.45, 0.5, -0.5, 1.5, 2.5, -2.5, 0.125, -0.125, 0.375,
    12.25, 12.35, -12.35, 123.45, -123.45, 2.675, 1.005, 1.00005, -1.00005, 45.00005, 0.00005, 0.00015, -0.00015,
    99.95, 99.96, 999.5, 999.95, 999.96, 1234.45, 1234.5, -1234.5, 9999.5, 9999.94, 9999.95, 9999.96, 10000.0,
    -10000.0, 12345.6, 99999.5, 1e6 + 0.5, 9999999.5, 12345678.9, 4503599627370495.5, 1e21, 1e300, -1e300,
    std::nextafter(0.05, 0.0), std::nextafter(0.05, 1.0), std::nextafter(2.5, 0.0), std::nextafter(2.5, 3.0),
    std::nextafter(-0.25, 0.0), std::nextafter(-0.25, -1.0), 1e-7, -1e-7, 1e-12, -1e-300, 5e-324, -5e-324, 28.35,
    1.0 / 3, -2.0 / 3, 0.9999, -0.9999, 0.04, -0.04, 0.04999, 3.14159265, 7.00176, 1.98941798, 105.35, Inf, -Inf,
    NaN,
};

struct TFixedFormat
{
    int Precision, Digits;
};

TEST(NumberText, FixedTextIsFormatFixedWithThePoint)
{
    // The job's F3 and F4, the sheet file's lengths and factors, and bounds
    // that the formatter clamps.
    const TFixedFormat Formats[] = {{3, 1}, {4, 1}, {4, 0}, {4, 2}, {2, 1}, {8, 4}, {10, 2}, {18, 4},
                                    {18, 6}, {18, 7}, {1, 1}, {19, 2}, {4, -1}};
    for (const TFixedFormat &F : Formats)
        for (const double V : Values)
            EXPECT_EQ(FixedText(F.Precision, F.Digits, V).ToString(),
                      FormatFixed(F.Precision, F.Digits, QLatin1Char('.'), V))
                << F.Precision << "," << F.Digits << " of " << V;
}

TEST(NumberText, DecimalTextIsQtsFixedNotation)
{
    for (const int Decimals : {0, 1, 2, 3, 4, 6, 7, 12})
        for (const double V : Values)
            EXPECT_EQ(DecimalText(V, Decimals).ToString(), QString::number(V, 'f', Decimals))
                << Decimals << " decimals of " << V;
}

// Every half of the fourth decimal from -30 to 130 cm, and its neighbours a
// few units of the last place away: the values of a sheet where rounding
// decides.
TEST(NumberText, AgreesAtEveryHalfOnASheet)
{
    std::vector<double> Near;
    for (int k = -600000; k <= 2600000; k += 11) {
        const double Half = (k + 0.5) / 20000.0;
        Near.push_back(Half);
        Near.push_back(std::nextafter(std::nextafter(Half, -Inf), -Inf));
        Near.push_back(std::nextafter(Half, Inf));
    }
    int Differ = 0;
    for (const double V : Near) {
        if (FixedText(4, 1, V).ToString() != FormatFixed(4, 1, QLatin1Char('.'), V)
            || DecimalText(V, 4).ToString() != QString::number(V, 'f', 4)
            || DecimalText(V, 1).ToString() != QString::number(V, 'f', 1)) {
            ADD_FAILURE() << "differs at " << V;
            if (++Differ == 10)
                break;
        }
    }
}

TEST(NumberText, KeepsLongTextsAndChopsThem)
{
    TNumberText Huge = DecimalText(1e300, 2);
    ASSERT_EQ(Huge.size(), 304);
    Huge.Chop(3);
    EXPECT_EQ(Huge.View(), QByteArray::number(1e300, 'f', 0));
    TNumberText Short = DecimalText(-1.25, 4);
    Short.Chop(3);
    EXPECT_EQ(Short.View(), QByteArrayView("-1.2"));
    EXPECT_EQ(Short.back(), '2');
}

} // namespace

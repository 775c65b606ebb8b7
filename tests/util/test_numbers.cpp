/*
 * Checks number conversion through tables of inputs and exact expected results: fixed, exponent
 * and prefixed output, reading field by field, radix text, rounding, digit grouping and character
 * mapping. What the tests share is the process-wide default locale, set to US English before a
 * test and to C after it. Where a separator is passed as a null QChar or left out, the result
 * depends on that locale, so the tests about it switch to German in their own body first. Table
 * rows run in loops of EXPECT checks, so a bad row does not stop the ones after it.
 */
#include "util/NumberUtils.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

// Every test runs under a known locale; some switch to German.
class Numbers : public ::testing::Test
{
protected:
    // The default locale belongs to the whole process, not to the test, so it is set afresh each
    // time. Without this a test that switched to German would leave decimal commas to the next
    // one.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

struct FixedCase {
    int Precision, Digits;
    double Value;
    const char *Expected;
};

TEST_F(Numbers, FormatFixedRoundsHalvesAwayFromZeroToPrecisionAndDigits)
{
    // Precision limits the significant digits and Digits the decimals, and the coarser of the two
    // decides. With precision 3, 123.45 rounds to 123 and is then padded to "123.0"; with
    // precision 4 it becomes "123.5". A value that rounds to zero loses its sign: -0.04 gives
    // "0.0", while -0.05 still gives "-0.1".
    const FixedCase Cases[] = {
        {3, 1, 12.34, "12.3"},   {3, 1, 123.45, "123.0"}, {3, 1, 123.56, "124.0"}, {3, 1, 0.05, "0.1"},
        {3, 1, 0.04, "0.0"},     {3, 1, -0.04, "0.0"},    {3, 1, -0.05, "-0.1"},   {3, 1, 1.26, "1.3"},
        {4, 1, 123.45, "123.5"}, {4, 1, 21, "21.0"},      {3, 1, 99.95, "100.0"},  {3, 1, -0.001, "0.0"},
        {3, 1, 0, "0.0"},        {4, 0, 2.5, "3"},        {4, 0, -2.5, "-3"},      {4, 3, 0.0005, "0.001"},
        {10, 2, 28.35, "28.35"}, {3, 1, 0.004, "0.0"},    {18, 2, 1e-20, "0.00"},  {4, 2, -12.345, "-12.35"},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(FormatFixed(C.Precision, C.Digits, QChar('.'), C.Value), QString::fromLatin1(C.Expected))
            << C.Precision << "," << C.Digits << " of " << C.Value;
}

TEST_F(Numbers, FormatFixedSwitchesToExponentFormWhenIntegerDigitsExceedPrecision)
{
    // 999.5 has three integer digits, but rounded to three significant digits it is 1000, which
    // needs four. The form must therefore be chosen after rounding; 99.95 in the table above
    // becomes 100.0 and stays in fixed form.
    const QString T = FormatFixed(3, 1, QChar('.'), 999.5);
    EXPECT_TRUE(T.contains('E')) << T.toStdString();
    EXPECT_DOUBLE_EQ(T.toDouble(), 1000.0);
    const QString Big = FormatFixed(3, 1, QChar('.'), -123456.0);
    EXPECT_TRUE(Big.startsWith("-1.23E")) << Big.toStdString();
    EXPECT_DOUBLE_EQ(Big.toDouble(), -123000.0);
}

TEST_F(Numbers, SeparatorZeroMeansTheLocalesSeparator)
{
    EXPECT_EQ(FormatFixed(4, 2, QChar(), 1.5), "1.50");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatFixed(4, 2, QChar(), 1.5), "1,50");
    EXPECT_EQ(FormatFixed(4, 2, QChar('.'), 1.5), "1.50");   // PostScript keeps the point
    bool Err = false;
    QString S = "2,5;x";
    // The null separator now means the German comma, so "2,5" reads as 2.5; the semicolon only
    // ends the field.
    EXPECT_DOUBLE_EQ(NextFloatField(S, QChar(';'), Err, -1, QChar()), 2.5);
    EXPECT_FALSE(Err);
    double V = 0;
    // With the separator left out the German comma is accepted as well: 4.7 times 1000 for the k.
    ASSERT_TRUE(TryPrefixStrToFloat("4,7 k", V));
    EXPECT_DOUBLE_EQ(V, 4700);
    // Trailing zeros go only when a separator is given explicitly.
    EXPECT_EQ(FormatNormalized(0, QChar(), 1500), "1,500E3");
    EXPECT_EQ(FormatNormalized(0, QChar(','), 1500), "1,5E3");
}

TEST_F(Numbers, OtherFloatFormats)
{
    EXPECT_EQ(FormatFloatSep(TFloatFormat::ffGeneral, 15, 0, 0.5, QChar(',')), "0,5");
    // 1e20 needs more integer digits than the precision of 15 allows, so the general format turns
    // to an exponent. It is written without a plus sign or leading zeros, unlike the ffExponent
    // row below, where the 2 asks for two exponent digits.
    EXPECT_EQ(FormatFloatSep(TFloatFormat::ffGeneral, 15, 0, 1e20, QChar('.')), "1E20");
    EXPECT_EQ(FormatFloatSep(TFloatFormat::ffGeneral, 15, 0, 0.00001234, QChar('.')), "1.234E-5");
    EXPECT_EQ(FormatFloatSep(TFloatFormat::ffExponent, 4, 2, 1234.5, QChar('.')), "1.235E+03");
    EXPECT_EQ(FormatFloatSep(TFloatFormat::ffNumber, 10, 2, -1234567.891, QChar('.')), "-1,234,567.89");
}

TEST_F(Numbers, NextFloatFieldTakesOneFieldAndReportsFailure)
{
    QString S = "2.00|0.50";
    bool Err = false;
    // Each call cuts the field and its separator off the front of S, so the same call repeated
    // walks through the text until S is empty. The -1 is the value to return if the field is no
    // number.
    EXPECT_DOUBLE_EQ(NextFloatField(S, QChar('|'), Err, -1, QChar('.')), 2.0);
    EXPECT_EQ(S, "0.50");
    EXPECT_DOUBLE_EQ(NextFloatField(S, QChar('|'), Err, -1, QChar('.')), 0.5);
    EXPECT_EQ(S, "");
    EXPECT_FALSE(Err);

    // A bad field gives the default 7 and sets Err, yet it is still removed: "abc|1" leaves "1",
    // so a caller can go on with the next field. Blanks around a number are allowed; an empty
    // field, a foreign decimal separator and "inf" count as failures.
    struct Case {
        const char *Text;
        double Expected;
        bool Err;
        const char *Rest;
    } Cases[] = {
        {"", 7, true, ""},          {"   ", 7, true, ""},     {"abc|1", 7, true, "1"},
        {"  3.5 |x", 3.5, false, "x"}, {"2,5|1", 7, true, "1"}, {"1e3", 1000, false, ""},
        {"inf|", 7, true, ""},      {"|4", 7, true, "4"},
    };
    for (const auto &C : Cases) {
        QString T = QString::fromLatin1(C.Text);
        // The flag has to be new for each row, since a success leaves it as it was and one failing
        // row would mark those after it.
        bool E = false;
        EXPECT_DOUBLE_EQ(NextFloatField(T, QChar('|'), E, 7, QChar('.')), C.Expected) << C.Text;
        EXPECT_EQ(E, C.Err) << C.Text;
        EXPECT_EQ(T, QString::fromLatin1(C.Rest)) << C.Text;
    }
    // Err is never reset by a later success.
    QString T = "x|1";
    bool E = false;
    NextFloatField(T, QChar('|'), E, 0, QChar('.'));
    NextFloatField(T, QChar('|'), E, 0, QChar('.'));
    EXPECT_TRUE(E);
}

TEST_F(Numbers, NextFieldKeepsBlanksAndEmptiesTheText)
{
    struct Case {
        const char *Text, *Field, *Rest;
    } Cases[] = {{"a;b", "a", "b"}, {"abc", "abc", ""}, {"", "", ""}, {" a ;b;c", " a ", "b;c"}, {";x", "", "x"}};
    for (const auto &C : Cases) {
        QString S = QString::fromLatin1(C.Text);
        // The old content shows that an empty field, as in ";x", really overwrites F instead of
        // leaving it.
        QString F = "old";
        NextField(S, QChar(';'), F);
        EXPECT_EQ(F, QString::fromLatin1(C.Field)) << C.Text;
        EXPECT_EQ(S, QString::fromLatin1(C.Rest)) << C.Text;
    }
}

TEST_F(Numbers, PrefixScaleChoosesTheIndexByMagnitude)
{
    // Index 6 is the unscaled one and each step is a factor of 1000. The change to the next index
    // comes at 999 and 0.0999 of a unit, not at 1000 and 1: 0.05 is taken as 50 thousandths (index
    // 5), 0.0999 stays at 6, and 999 becomes 0.999 thousands (index 7). Zero and values outside
    // the range, such as 1e-16 and 2e15, fall back to 6.
    struct Case {
        double Value;
        int Index;
    } Cases[] = {{0, 6},        {1e-16, 6},   {1e-15, 1},   {9.98e-14, 1}, {9.99e-14, 2}, {1e-9, 3},
                 {1e-6, 4},     {0.05, 5},    {0.0999, 6},  {998.9, 6},    {999, 7},      {-4700, 7},
                 {999000, 8},   {1e9, 9},     {9.99e11, 10}, {1e15, 10},   {2e15, 6}};
    for (const auto &C : Cases) {
        double V = C.Value, F = 0;
        int I = 0;
        PrefixScale(V, F, I);
        EXPECT_EQ(I, C.Index) << C.Value;
        EXPECT_DOUBLE_EQ(F, PrefixFactor(I));
        // PrefixScale leaves the scaled value in V, so V times the factor must give the input
        // back. The tolerance is relative; for zero it is zero too, and the match must be exact.
        EXPECT_NEAR(V * F, C.Value, std::fabs(C.Value) * 1e-12) << C.Value;
    }
}

TEST_F(Numbers, FormatSignificantWritesCountDigitsHalvesToEven)
{
    // Count is the number of significant digits, with zeros kept to fill it: 0.5 with 3 gives
    // "0.500". Halves go to the even digit, so 0.125 with 2 gives "0.12". A count of 1 still
    // writes two digits (2.5) and a count of 9 writes eight. The text holds the scaled number
    // only; the caller needs the index to add the prefix.
    struct Case {
        int Count;
        double Value;
        const char *Text;
        int Index;
    } Cases[] = {
        {4, 12.3456, "12.35", 6}, {3, 0.5, "0.500", 6},   {4, 1234.6, "1.235", 7}, {4, 0.0999, "0.09990", 6},
        {2, 0.996, "1.0", 6},     {3, 0, "0.000", 6},     {3, -0.0047, "-4.70", 5}, {2, 123.4, "120", 6},
        {2, 0.125, "0.12", 6},    {2, 0.135, "0.14", 6},  {1, 2.5, "2.5", 6},      {9, 1.0 / 3, "0.33333333", 6},
        {3, 4.7e-9, "4.70", 3},
    };
    for (const auto &C : Cases) {
        QString T;
        int I = 0;
        FormatSignificant(C.Count, T, I, QChar('.'), C.Value);
        EXPECT_EQ(T, QString::fromUtf8(C.Text)) << C.Count << " of " << C.Value;
        EXPECT_EQ(I, C.Index) << C.Value;
    }
}

TEST_F(Numbers, NormalizedAndPrefixedNotation)
{
    // Mode 0 drops trailing zeros, modes 3 and 4 keep that many significant digits, and mode 1
    // rounds to a whole number with halves to even (2.5 to 2, 3.5 to 4). Exponents go in steps of
    // three to match the prefixes: 0.000047 is 47E-6 or 47 µ. Zero in mode 0 differs between the
    // two forms, "0" against "0.00".
    struct Case {
        int Mode;
        double Value;
        const char *Normalized, *Prefixed;
    } Cases[] = {
        {0, 1500, "1.5E3", "1.5 k"},        {0, 0.000047, "47E-6", "47 µ"},   {3, 4700, "4.70E3", "4.70 k"},
        {1, 2.5, "2", "2"},                  {1, 3.5, "4", "4"},               {3, 1500, "1.50E3", "1.50 k"},               {4, 0.047e-6, "47.00E-9", "47.00 n"},
        {0, 0, "0", "0.00"},                 {0, 12, "12", "12"},              {3, -1.5e12, "-1.50E12", "-1.50 T"},
    };
    for (const auto &C : Cases) {
        EXPECT_EQ(FormatNormalized(C.Mode, QChar('.'), C.Value), QString::fromUtf8(C.Normalized)) << C.Value;
        EXPECT_EQ(FormatPrefixed(C.Mode, " ", QChar('.'), C.Value), QString::fromUtf8(C.Prefixed)) << C.Value;
    }
    // Beyond the prefixes the text still reads back.
    const QString Huge = FormatNormalized(0, QChar('.'), 1.234e20);
    double V = 0;
    ASSERT_TRUE(TryPrefixStrToFloat(Huge, V, QChar('.'))) << Huge.toStdString();
    // The tolerance is just under a ten-thousandth of the value, which leaves room for the
    // rounding in the written text.
    EXPECT_NEAR(V, 1.234e20, 1e16);
}

TEST_F(Numbers, TryPrefixStrToFloatReadsAPrefixLetter)
{
    // The letter's case counts: "m" divides by 1000 and "M" multiplies by a million. A letter
    // needs a number before it, and an exponent and a prefix combine, so "1e3 p" is 1e3 times
    // 1e-12. Empty text is a success with value 0.
    struct Case {
        const char *Text;
        bool Ok;
        double Value;
    } Cases[] = {
        {"", true, 0},       {"4.7k", true, 4700}, {"12 µ", true, 0.000012}, {"3x", false, 0},
        {"1.5 M", true, 1.5e6}, {"2u", false, 0},  {"  -3m ", true, -0.003},  {"k", false, 0},
        {"1,5", false, 0},   {"7", true, 7},       {"2 G", true, 2e9},        {"1e3 p", true, 1e-9},
    };
    for (const auto &C : Cases) {
        // Starting at -99 shows that the empty text really stores 0.
        double V = -99;
        EXPECT_EQ(TryPrefixStrToFloat(QString::fromUtf8(C.Text), V, QChar('.')), C.Ok) << C.Text;
        if (C.Ok) {
            EXPECT_NEAR(V, C.Value, std::fabs(C.Value) * 1e-12) << C.Text;
        }
    }
}

TEST_F(Numbers, FormatDigitsModes)
{
    struct Case {
        int Mode;
        double Value;
        const char *Expected;
    } Cases[] = {
        {1, 2.5, "2"},         {0, 1234, "1.2E3"},   {0, 0.5, "0.5"},     {203, 3.14159, "3.14"},
        {6, 3.14159, "3.14159"}, {4, 12.345, "12.35"}, {3, 0.0123, "0.012"}, {2, 0.000123, "1.2E-4"},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(FormatDigits(C.Mode, QChar('.'), C.Value), QString::fromLatin1(C.Expected)) << C.Mode;
}

TEST_F(Numbers, IntegerTextInRadixes)
{
    // The width of IntToStrZero counts digits alone, so -7 with 4 becomes "-0007"; IntToStrWidth
    // counts the sign too, so -12 with 5 gets two blanks. Neither cuts a number that is too long.
    EXPECT_EQ(IntToStrZero(2, 1), "01");
    EXPECT_EQ(IntToStrZero(2, 12), "12");
    EXPECT_EQ(IntToStrZero(2, 123), "123");
    EXPECT_EQ(IntToStrZero(4, -7), "-0007");
    // The magnitude of the smallest qint64 does not fit in a qint64, so negating it there before
    // writing would overflow.
    EXPECT_EQ(IntToStrZero(1, std::numeric_limits<qint64>::min()), "-9223372036854775808");
    EXPECT_EQ(IntToStrWidth(5, -12), "  -12");
    EXPECT_EQ(IntToStrWidth(0, 12), "12");
    // Groups are counted from the right and a leading minus belongs to none of them: "-1" with
    // length 1 gets no blank after the sign. Length 0 turns grouping off.
    struct Group {
        const char *Text;
        int Len;
        const char *Expected;
    } Groups[] = {{"1A2B3C", 2, "1A 2B 3C"}, {"-123456", 3, "-123 456"}, {"12345", 0, "12345"},
                  {"12345", 3, "12 345"},   {"", 3, ""},                {"-1", 1, "-1"}};
    for (const auto &G : Groups)
        EXPECT_EQ(GroupChars(G.Text, G.Len, QChar(' ')), QString::fromLatin1(G.Expected)) << G.Text;
    EXPECT_EQ(PadLeft("7", QChar('0'), 3), "007");
    EXPECT_EQ(PadLeft("1234", QChar('0'), 3), "1234");
    EXPECT_EQ(HexStr(-1, 4, 0), "FFFFFFFF");
    EXPECT_EQ(HexStr(0x1ab, 8, 4), "0000 01AB");
    // Only the low 32 bits are written, so the leading 1 is lost here, and -1 above gives eight F
    // digits.
    EXPECT_EQ(HexStr(0x123456789LL, 0, 0), "23456789");
    EXPECT_EQ(OctStr(8, 4, 0), "0010");
    EXPECT_EQ(OctStr(0, 0, 0), "0");
    EXPECT_EQ(BinStr(5, 8, 4), "0000 0101");
    EXPECT_EQ(BinStr(-1, 0, 8), "11111111 11111111 11111111 11111111");
    EXPECT_EQ(DecStr(6, 3, true, 1234), "001 234");
    EXPECT_EQ(DecStr(0, 3, false, -1234567), "-1 234 567");
}

// One writer for the number fields and their range messages: the radix, the
// prefix and the padding follow the mode.
TEST_F(Numbers, WritingIntegersByNumberMode)
{
    // Digits is a minimum: octal 8 with 1 still gives both digits of "10". The fill is zeros
    // except in plain decimal, where it is blanks and the sign counts towards the width.
    struct Case {
        const char *Name;
        TNumMode Mode;
        qint64 Value;
        int Digits;
        int GroupLen;
        bool Prefix;
        const char *Expected;
    } Cases[] = {
        {"hex with prefix", nmHex, 0x1ab, 4, 0, true, "$01AB"},
        {"hex grouped, no prefix", nmHex, 0x1ab, 8, 4, false, "0000 01AB"},
        {"octal with prefix", nmOctal, 8, 1, 0, true, "%10"},
        {"binary with prefix", nmBin, 5, 4, 0, true, "!0101"},
        {"binary of a negative value", nmBin, -1, 0, 8, false, "11111111 11111111 11111111 11111111"},
        {"decimal ignores the prefix", nmDecimal, -42, 5, 0, true, "  -42"},
        {"zero-padded decimal", nmZeroDec, 1234, 6, 3, false, "001 234"},
    };
    for (const Case &c : Cases)
        EXPECT_EQ(NumModeStr(c.Mode, c.Value, c.Digits, c.GroupLen, c.Prefix), QString::fromLatin1(c.Expected))
            << c.Name;
    EXPECT_EQ(NumModePrefix(nmOctal), QChar('%'));
    EXPECT_TRUE(NumModePrefix(nmZeroDec).isNull());
}

TEST_F(Numbers, ReadingIntegersInRadixes)
{
    struct Case {
        // Blanks between digits are skipped and the sign comes before the radix prefix: "-%7 7" is
        // -(7 * 8 + 7) = -63. A hex text needs at least one digit, while a lone "%" or "-" reads
        // as 0 in octal and binary. The row with a 1 and sixteen zeros is 2 to the power of 64 and
        // must fail rather than wrap round.
        bool (*Try)(const QString &, qint64 &);
        const char *Text;
        bool Ok;
        qint64 Value;
    } Cases[] = {
        {TryHexToInt, "-ff", true, -255},       {TryHexToInt, "$ 1F", true, 31},   {TryHexToInt, "xyz", false, 0},
        {TryHexToInt, "", false, 0},            {TryHexToInt, "$", false, 0},      {TryHexToInt, "7fffffffffffffff", true, std::numeric_limits<qint64>::max()},
        {TryHexToInt, "1 0000 0000 0000 0000", false, 0}, {TryHexToInt, "0x10", false, 0},
        {TryOctToInt, "%17", true, 15},         {TryOctToInt, "8", false, 0},      {TryOctToInt, "-%7 7", true, -63},
        {TryOctToInt, "%", true, 0},            {TryOctToInt, "", false, 0},       {TryBinToInt, "!101", true, 5},
        {TryBinToInt, "-", true, 0},            {TryBinToInt, "102", false, 0},    {TryBinToInt, "1111 0000", true, 240},
    };
    for (const auto &C : Cases) {
        // The 42 shows that a failed conversion stores 0 instead of leaving the variable alone.
        qint64 V = 42;
        EXPECT_EQ(C.Try(QString::fromLatin1(C.Text), V), C.Ok) << C.Text;
        EXPECT_EQ(V, C.Ok ? C.Value : 0) << C.Text;
    }
}

TEST_F(Numbers, ConversionErrorsNameTheText)
{
    EXPECT_EQ(OctToInt("%17"), 15);
    struct Case {
        qint64 (*Convert)(const QString &);
        const char *Text;
        const char *Message;
    } Cases[] = {{OctToInt, "8", "8 ist kein gültiger Oktalwert"},
                 {HexToInt, "zz", "zz ist kein gültiger Hexwert"},
                 {BinToInt, "12", "12 ist kein gültiger Binärwert"}};
    for (const auto &C : Cases) {
        try {
            C.Convert(QString::fromLatin1(C.Text));
            ADD_FAILURE() << "no error for " << C.Text;
        } catch (const EConvertError &E) {
            EXPECT_EQ(E.Message(), QString::fromUtf8(C.Message));
            // The same text must come out of what() as UTF-8 bytes, which matters for the umlauts.
            EXPECT_STREQ(E.what(), C.Message);
        }
    }
}

TEST_F(Numbers, RoundingHelpers)
{
    // Decimals takes effect from -2 to 8 only: 9 gives eight decimals, and -5 rounds 123456 to
    // hundreds, 123500. Halves go to the even digit, so 2.25 becomes 2.2 and 2.35 becomes 2.4.
    struct Case {
        int Decimals;
        double Value, Expected;
    } Cases[] = {{1, 2.25, 2.2},  {1, 2.35, 2.4},   {-1, 1234, 1230},  {0, 2.5, 2},  {0, 3.5, 4},
                 {0, -2.5, -2},   {9, 1.123456789, 1.12345679},        {-5, 123456, 123500},
                 {2, 1e12, 1e12}, {3, 5e9, 5e9}};   // large values no longer overflow
    for (const auto &C : Cases)
        EXPECT_DOUBLE_EQ(RoundDecimals(C.Decimals, C.Value), C.Expected) << C.Decimals << " " << C.Value;
    EXPECT_DOUBLE_EQ(FloorValue(-1.5), -2);
    EXPECT_DOUBLE_EQ(FloorValue(-2), -2);
    EXPECT_DOUBLE_EQ(FloorValue(1.9), 1);
    // The result has the size of the second argument and the sign of the first; a first argument
    // of zero gives zero.
    EXPECT_DOUBLE_EQ(SignTransfer(3, 2), 2);
    EXPECT_DOUBLE_EQ(SignTransfer(-3, 2), -2);
    EXPECT_DOUBLE_EQ(SignTransfer(0, 2), 0);
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(-3.5), -4);
}

TEST_F(Numbers, ThousandSeparatorsWithTheLocalesDecimalSeparator)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Digits are grouped outwards from the decimal comma, to the left and to the right, and an
    // exponent ends the grouping: "1,23456E3" becomes "1,234.56E3". FractionOnly leaves the
    // integer digits as they are.
    struct Case {
        const char *Text;
        bool FractionOnly;
        const char *Expected;
    } Cases[] = {{"1234567,891234", false, "1.234.567,891.234"}, {"1,23456E3", false, "1,234.56E3"},
                 {" -1234 ", false, "-1.234"},                   {"1234", true, "1234"},
                 {"-1234,5678", true, "-1234,567.8"},            {"", false, ""},
                 {"123", false, "123"}};
    for (const auto &C : Cases)
        EXPECT_EQ(InsertThousandSeparators(C.Text, QChar('.'), C.FractionOnly), QString::fromLatin1(C.Expected))
            << C.Text;
    EXPECT_EQ(InsertThousandSeparators("1234", QChar(), false), "1234");
}

TEST_F(Numbers, TextHelpers)
{
    EXPECT_EQ(RemoveBlanks(" a b  c "), "abc");
    EXPECT_EQ(ReplaceChar("a#b#", QChar('#'), QChar('"')), "a\"b\"");
    struct Case {
        unsigned char Oem, Win;
    } Cases[] = {{0x81, 0xFC}, {0x84, 0xE4}, {0x8E, 0xC4}, {0x94, 0xF6}, {0x99, 0xD6}, {0x9A, 0xDC},
                 {0xE1, 0xDF}, {138, 233},   {139, 232},   {140, 239},   {141, 238},   {166, 97},
                 {167, 111},   {179, 166},   {196, 173},   {226, 182},   {252, 179},   {255, 32},
                 {0xC9, 32},   {21, 167},    {'A', 'A'},   {0xF8, 0xB0}, {0x90, 0xC9}, {0x8F, 0xC5}};
    for (const auto &C : Cases) {
        // Plain char may be signed, so without the cast a byte such as 0xFC would compare as a
        // negative number.
        EXPECT_EQ((unsigned char)OemToWinText(QByteArray(1, char(C.Oem))).at(0), C.Win) << int(C.Oem);
        EXPECT_EQ(OemToWinText(QString(QChar(C.Oem))).at(0).unicode(), C.Win) << int(C.Oem);
    }
    // A character beyond one byte has no entry to map and must pass unchanged.
    EXPECT_EQ(OemToWinText(QString(QChar(0x20AC))), QString(QChar(0x20AC)));
}

} // namespace

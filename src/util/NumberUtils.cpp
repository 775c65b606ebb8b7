/*
 * Converts numbers to text and back in decimal, engineering, hexadecimal, octal and binary
 * notation, with rounding and small text helpers besides. Floating-point output follows one chain:
 * ToDecimal spreads a value into digits and an exponent, RoundDecimal cuts them to length, and the
 * formatting routine places sign, separator and zeros while reading digits through DigitAt. Two
 * rounding rules coexist: the FormatFloatSep formats push halves away from zero, while
 * FormatSignificant and the integer texts send them to the even neighbour. Many routines come in
 * pairs, one filling a Result argument and a thin one returning it, so a change of logic belongs
 * in the first.
 */
#include "util/NumberUtils.h"

#include <QCoreApplication>
#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <algorithm>
#include <string>

// The UTF-8 copy is a member because what() hands out a pointer into it; the pointer stays valid
// as long as the exception object does.
EConvertError::EConvertError(const QString &Message) : FMessage(Message), FUtf8(Message.toUtf8()) {}

namespace {

// A decimal magnitude: 0.D1D2D3... x 10^E (E = digits before the decimal point).
struct TDecimal {
    // The first digit is never '0' while Zero is false: scientific notation starts with a nonzero
    // digit, and a carry puts a '1' in front.
    std::string Digits;
    // May be zero or negative: 0.05 is 0.5 x 10^-1, so E is -1.
    int E = 0;
    // Decides before the other fields. A default-constructed TDecimal is zero, which RoundDecimal
    // uses to reset a value that has rounded away.
    bool Zero = true;
};

// 18 significant digits of |Value|, correctly rounded (the digits of "%.17e";
// to_chars makes them without the C library's slow multi-precision printing).
TDecimal ToDecimal(double Value)
{
    TDecimal D;
    const double X = std::fabs(Value);
    // NaN and infinity come back as zero too, so callers have to handle non-finite values before
    // they get here.
    if (X == 0 || !std::isfinite(X))
        return D;
    char Buf[64];
    // One byte of Buf is held back for the terminator, which to_chars does not write but the loop
    // and atoi below depend on.
    const auto R = std::to_chars(Buf, Buf + sizeof Buf - 1, X, std::chars_format::scientific, 17);
    *R.ptr = '\0';
    D.Digits.reserve(18);
    const char *P = Buf;
    for (; *P && *P != 'e'; ++P)
        if (*P >= '0' && *P <= '9')
            D.Digits += *P;
    const int Exp = (*P == 'e') ? std::atoi(P + 1) : 0;
    // Scientific notation has one digit before the point and TDecimal has none, hence the 1:
    // 1234.5 prints as 1.2345...e+03 and becomes digits 12345... with E = 4.
    D.E = Exp + 1;
    D.Zero = false;
    return D;
}

// AwayFromZero serves the FormatFloatSep family, HalfEven serves FormatSignificant. Both act on
// the 18 decimal digits, not on the binary value.
enum class TRounding { AwayFromZero, HalfEven };

// Keeps N digits; a carry out of the first digit raises E. N <= 0 keeps one digit at most.
void RoundDecimal(TDecimal &D, int N, TRounding Mode)
{
    if (D.Zero)
        return;
    // With N below zero even the first digit lies at least one place under the rounding position,
    // so the value is less than half a unit and becomes zero.
    if (N < 0) {
        D = TDecimal();
        return;
    }
    const int Len = int(D.Digits.size());
    // DigitAt supplies zeros past the end, so a request for more digits than are stored needs no
    // padding here.
    if (N >= Len)
        return;
    const char Next = D.Digits[size_t(N)];
    bool Up;
    if (Mode == TRounding::AwayFromZero) {
        // The first dropped digit settles it; what follows can only push a half further from zero.
        Up = Next >= '5';
    } else {
        bool RestNonZero = false;
        for (int i = N + 1; i < Len; ++i)
            RestNonZero |= D.Digits[size_t(i)] != '0';
        // N = 0 has no kept digit to look at; the missing digit counts as an even 0, so an exact
        // half goes down.
        const bool LastOdd = N > 0 && ((D.Digits[size_t(N - 1)] - '0') % 2 == 1);
        Up = Next > '5' || (Next == '5' && (RestNonZero || LastOdd));
    }
    D.Digits.resize(size_t(N));
    if (Up) {
        // Carries run leftwards through nines until a digit can take the increment.
        int i = N - 1;
        for (; i >= 0; --i) {
            if (D.Digits[size_t(i)] == '9') {
                D.Digits[size_t(i)] = '0';
            } else {
                ++D.Digits[size_t(i)];
                break;
            }
        }
        // Every kept digit was a 9, or none was kept. 9.99 to two digits goes 99, 00, 100, then 10
        // with E raised from 1 to 2, which reads 10. With N = 0, 0.07 at one decimal becomes digit
        // 1 with E = 0, which reads 0.1.
        if (i < 0) {
            D.Digits.insert(D.Digits.begin(), '1');
            D.Digits.resize(size_t(std::max(N, 1)));
            ++D.E;
        }
    }
    // Reached with no digits left when N was 0 and nothing was rounded up; the reset makes callers
    // print a plain zero without a minus sign.
    if (D.Digits.find_first_not_of('0') == std::string::npos)
        D = TDecimal();
}

char DigitAt(const TDecimal &D, int Index)
{
    // Out-of-range indexes yield '0' on both sides: negative ones give the zeros between the point
    // and the first digit, large ones the trailing zeros.
    return (Index >= 0 && Index < int(D.Digits.size())) ? D.Digits[size_t(Index)] : '0';
}

QString NonFinite(double Value)
{
    if (std::isnan(Value))
        return QStringLiteral("NAN");
    return Value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString GroupSeparator()
{
    const QString G = QLocale().groupSeparator();
    return G;
}

// Inserts Group before every third digit of a run of integer digits.
QString GroupInteger(const QString &Digits, const QString &Group)
{
    QString R;
    const int N = Digits.size();
    for (int i = 0; i < N; ++i) {
        // Counts from the right end, so the short group comes first: 1234567 gets a separator
        // before indexes 1 and 4.
        if (i > 0 && (N - i) % 3 == 0)
            R += Group;
        R += Digits.at(i);
    }
    return R;
}

QString FormatFixedDigits(double Value, int Precision, int Digits, QChar Sep, bool Thousands);

// Shortest form with at most Precision significant digits; exponent form for
// magnitudes of 10^Precision and more or below 1e-4. ExpDigits: minimum exponent digits.
QString FormatGeneral(double Value, int Precision, int ExpDigits, QChar Sep)
{
    if (!std::isfinite(Value))
        return NonFinite(Value);
    TDecimal D = ToDecimal(Value);
    RoundDecimal(D, Precision, TRounding::AwayFromZero);
    if (D.Zero)
        return QStringLiteral("0");
    // Stripped zeros that are needed before the point come back through DigitAt: 100 is held as
    // digit 1 with E = 3.
    while (D.Digits.size() > 1 && D.Digits.back() == '0')
        D.Digits.pop_back();
    const QString Digits = QString::fromLatin1(D.Digits.c_str());
    QString R = Value < 0 ? QStringLiteral("-") : QString();
    // Tested after rounding, so a carry into a new place counts. 12345 at Precision 2 has E = 5
    // and gives 1.2E4; 0.0001 has E = -3 and still prints in plain form.
    if (D.E > Precision || D.E < -3) {
        R += Digits.at(0);
        if (Digits.size() > 1)
            R += Sep + Digits.mid(1);
        const int Exp = D.E - 1;
        R += QChar('E');
        if (Exp < 0)
            R += QChar('-');
        R += QString::number(std::abs(Exp)).rightJustified(ExpDigits, QChar('0'));
        return R;
    }
    if (D.E <= 0) {
        R += QChar('0') + QString(Sep) + QString(-D.E, QChar('0')) + Digits;
        return R;
    }
    for (int i = 0; i < D.E; ++i)
        R += QChar::fromLatin1(DigitAt(D, i));
    if (Digits.size() > D.E)
        R += Sep + Digits.mid(D.E);
    return R;
}

// d.ddd with Precision digits, "E", the exponent's sign and at least ExpDigits digits.
QString FormatExponent(double Value, int Precision, int ExpDigits, QChar Sep, bool PlusSign = true)
{
    if (!std::isfinite(Value))
        return NonFinite(Value);
    TDecimal D = ToDecimal(Value);
    RoundDecimal(D, Precision, TRounding::AwayFromZero);
    QString R = (Value < 0 && !D.Zero) ? QStringLiteral("-") : QString();
    int Exp = 0;
    // Zero has no digits of its own; filling them in gives a mantissa of the full length with
    // exponent 0.
    if (D.Zero)
        D.Digits = std::string(size_t(Precision), '0');
    else
        Exp = D.E - 1;
    R += QChar::fromLatin1(DigitAt(D, 0));
    if (Precision > 1) {
        R += Sep;
        for (int i = 1; i < Precision; ++i)
            R += QChar::fromLatin1(DigitAt(D, i));
    }
    R += QChar('E');
    if (Exp < 0)
        R += QChar('-');
    else if (PlusSign)
        R += QChar('+');
    R += QString::number(std::abs(Exp)).rightJustified(ExpDigits, QChar('0'));
    return R;
}

QString FormatFixedDigits(double Value, int Precision, int Digits, QChar Sep, bool Thousands)
{
    if (!std::isfinite(Value))
        return NonFinite(Value);
    TDecimal D = ToDecimal(Value);
    // D.E + Digits is the number of digits down to the last decimal: 1.25 at one decimal keeps 2
    // digits and gives 1.3. Precision caps it, and decimals beyond the cap print as zeros: 123.456
    // with Precision 4 and 3 decimals gives 123.500.
    if (!D.Zero)
        RoundDecimal(D, std::min(Precision, D.E + Digits), TRounding::AwayFromZero);
    // The integer part no longer fits Precision. FormatGeneral starts again from Value, and Digits
    // now means the minimum number of exponent digits: 99.9 with Precision 2 and Digits 0 rounds
    // to 100 and gives 1E2.
    if (!D.Zero && D.E > Precision)
        return FormatGeneral(Value, Precision, Digits, Sep);
    // At most 18 digits each side: the text is put together in one go (a job
    // writes several numbers per box).
    char Int[20];
    int IntLen = 0;
    if (D.Zero || D.E <= 0)
        Int[IntLen++] = '0';
    else
        for (int i = 0; i < D.E; ++i)
            Int[IntLen++] = DigitAt(D, i);
    QString R = (!D.Zero && Value < 0) ? QStringLiteral("-") : QString();
    R.reserve(1 + IntLen + (IntLen / 3) + 1 + Digits);
    if (Thousands)
        R += GroupInteger(QString::fromLatin1(Int, IntLen), GroupSeparator());
    else
        R += QLatin1String(Int, IntLen);
    if (Digits > 0) {
        R += Sep;
        char Frac[20];
        // For values below 0.1 the index starts negative and DigitAt returns the leading zeros:
        // 0.05 has E = -1, so two decimals read indexes -1 and 0, giving 05.
        for (int j = 0; j < Digits; ++j)
            Frac[j] = D.Zero ? '0' : DigitAt(D, D.E + j);
        R += QLatin1String(Frac, Digits);
    }
    return R;
}

// Reads a float with Sep as the only decimal separator: sign, digits, exponent; no
// group separators, no INF/NAN.
bool StrToFloatSep(const QString &Text, QChar Sep, double &Value)
{
    QString T = Text.trimmed();
    if (T.isEmpty())
        return false;
    // With another separator a point is refused instead of being read as a decimal point, so 1.234
    // fails under a comma locale.
    if (Sep != QChar('.')) {
        if (T.contains(QChar('.')))
            return false;
        T.replace(Sep, QChar('.'));
    }
    for (const QChar C : T) {
        const ushort U = C.unicode();
        if (!((U >= '0' && U <= '9') || U == '.' || U == '+' || U == '-' || U == 'e' || U == 'E'))
            return false;
    }
    bool Ok = false;
    const double V = QLocale::c().toDouble(T, &Ok);
    if (!Ok || !std::isfinite(V))
        return false;
    // Written on success only, so a caller's preset value survives a failure.
    Value = V;
    return true;
}

// Value rounded to an integer, halves to even, as decimal text.
QString RoundedIntText(double Value)
{
    if (!std::isfinite(Value))
        return NonFinite(Value);
    const double R = std::nearbyint(Value);
    // nearbyint keeps the sign of a negative value that rounds to zero; the comparison turns that
    // -0 into 0, so -0.4 prints as 0.
    return QString::number(R == 0 ? 0.0 : R, 'f', 0);
}

quint64 Magnitude(qint64 Value)
{
    // Negates in unsigned arithmetic because the smallest qint64 has no positive counterpart; its
    // magnitude 2^63 fits quint64.
    return Value < 0 ? quint64(0) - quint64(Value) : quint64(Value);
}

QString UnsignedText(quint64 Value, int Base)
{
    return QString::number(Value, Base).toUpper();
}

bool TryRadixToInt(const QString &Text, qint64 &Value, QChar Prefix, int Base)
{
    // Cleared first, so a failed conversion leaves 0 behind.
    Value = 0;
    if (Text.isEmpty())
        return false;
    QString T = Text;
    bool Negative = false;
    // The sign is looked for before the prefix, so the accepted order is -%17. Blanks go
    // afterwards and may group the digits.
    if (T.startsWith(QChar('-'))) {
        Negative = true;
        T.remove(0, 1);
    }
    if (T.startsWith(Prefix))
        T.remove(0, 1);
    T = RemoveBlanks(T);
    quint64 V = 0;
    for (const QChar C : T) {
        // Works for bases up to 10, as digits are measured from '0'; TryHexToInt has its own digit
        // lookup.
        const int Digit = C.unicode() - '0';
        if (Digit < 0 || Digit >= Base)
            return false;
        V = V * quint64(Base) + quint64(Digit);   // wraps like the 64-bit original
    }
    Value = Negative ? qint64(quint64(0) - V) : qint64(V);
    return true;
}

} // namespace

QChar EffectiveDecSep(QChar DecSep)
{
    if (!DecSep.isNull())
        return DecSep;
    const QString S = QLocale().decimalPoint();
    return S.isEmpty() ? QChar('.') : S.at(0);
}

// ---- Fixed-point text ----

QString FormatFloatSep(TFloatFormat Format, int Precision, int Digits, double Value, QChar DecSep)
{
    const QChar Sep = EffectiveDecSep(DecSep);
    Precision = std::clamp(Precision, 2, 18);
    // Digits changes its meaning with the format: the least number of exponent digits (0..4) for
    // ffGeneral and ffExponent, decimals (0..18) for ffNumber and ffFixed. The upper limits of 18
    // keep FormatFixedDigits within its 20-character buffers.
    switch (Format) {
    case TFloatFormat::ffGeneral:
        return FormatGeneral(Value, Precision, std::clamp(Digits, 0, 4), Sep);
    case TFloatFormat::ffExponent:
        return FormatExponent(Value, Precision, std::clamp(Digits, 0, 4), Sep);
    case TFloatFormat::ffNumber:
        return FormatFixedDigits(Value, Precision, std::clamp(Digits, 0, 18), Sep, true);
    case TFloatFormat::ffFixed:
        break;
    }
    return FormatFixedDigits(Value, Precision, std::clamp(Digits, 0, 18), Sep, false);
}

QString FormatFixed(int Precision, int Digits, QChar DecSep, double Value)
{
    return FormatFloatSep(TFloatFormat::ffFixed, Precision, Digits, Value, DecSep);
}

// ---- Fields ----

double NextFloatField(QString &S, QChar Sep, bool &Err, double Default, QChar DecSep)
{
    // Skipping leading white space lets a run of blanks act as one separator when Sep is a blank.
    int Start = 0;
    while (Start < S.size() && S.at(Start).isSpace())
        ++Start;
    S.remove(0, Start);
    if (S.isEmpty()) {
        Err = true;
        return Default;
    }
    int P = S.indexOf(Sep);
    if (P < 0)
        P = S.size();
    const QString Field = S.left(P);
    // Removed before the field is checked, so after a bad field the next call carries on with the
    // following one. Without a separator P + 1 passes the end and S is simply emptied.
    S.remove(0, P + 1);
    double V = 0;
    if (!StrToFloatSep(Field, EffectiveDecSep(DecSep), V)) {
        Err = true;
        return Default;
    }
    return V;
}

void NextField(QString &S, QChar Sep, QString &Field)
{
    // An exhausted text and an empty field both give an empty Field; callers that must tell them
    // apart have to test S first. Unlike NextFloatField, white space is kept.
    if (S.isEmpty()) {
        Field.clear();
        return;
    }
    int P = S.indexOf(Sep);
    if (P < 0)
        P = S.size();
    Field = S.left(P);
    S.remove(0, P + 1);
}

QString NextField(QString &S, QChar Sep)
{
    QString Field;
    NextField(S, Sep, Field);
    return Field;
}

// ---- Engineering notation ----

namespace {
// Both tables share one index and must change together. Slot 0 is a filler that keeps entry Index
// at 10^(3*Index-18), so 6 is factor 1.
const double PrefixFactors[11] = {1, 1e-15, 1e-12, 1e-9, 1e-6, 1e-3, 1, 1e3, 1e6, 1e9, 1e12};
const char16_t PrefixLetters[11] = {0, u'f', u'p', u'n', u'\u00B5', u'm', 0, u'k', u'M', u'G', u'T'};
} // namespace

// Prefix index 1..10 = f p n µ m (none) k M G T; index 6 = no prefix.
// QChar() for index 6 or out of range
static QChar PrefixLetter(int Index)
{
    if (Index < 1 || Index > 10 || Index == 6)
        return QChar();
    return QChar(PrefixLetters[Index]);
}

double PrefixFactor(int Index)
{
    return (Index >= 1 && Index <= 10) ? PrefixFactors[Index] : 1.0;
}

void PrefixScale(double &Value, double &Factor, int &Index)
{
    const double X = std::fabs(Value);
    // Written as a negated comparison because NaN fails every ordering test. Zero and magnitudes
    // outside 1e-15..1e15 also stay unscaled. Below 1 the next prefix takes over at 99.9 of a
    // unit, from 1 upwards at 999, so 0.00015 becomes 0.15 m and 999.5 becomes 0.9995 k.
    if (!(X >= 1e-15) || X > 1e15)   // also NaN
        Index = 6;
    else if (X < 9.99e-14)
        Index = 1;
    else if (X < 9.99e-11)
        Index = 2;
    else if (X < 9.99e-8)
        Index = 3;
    else if (X < 9.99e-5)
        Index = 4;
    else if (X < 0.0999)
        Index = 5;
    else if (X < 999)
        Index = 6;
    else if (X < 999000)
        Index = 7;
    else if (X < 9.99e8)
        Index = 8;
    else if (X < 9.99e11)
        Index = 9;
    else
        Index = 10;
    Factor = PrefixFactors[Index];
    if (Index != 6)
        Value /= Factor;
}

void FormatSignificant(int Count, QString &Text, int &Index, QChar DecSep, double Value)
{
    const QChar Sep = EffectiveDecSep(DecSep);
    double V = Value;
    double Factor = 1;
    // Index is set here even when the text turns out to be NAN or INF; for those it is 6, so
    // callers append no prefix.
    PrefixScale(V, Factor, Index);
    Count = std::clamp(Count, 2, 8);
    if (!std::isfinite(V)) {
        Text = NonFinite(V);
        return;
    }
    TDecimal D = ToDecimal(V);
    RoundDecimal(D, Count, TRounding::HalfEven);
    if (D.Zero) {
        Text = QStringLiteral("0") + Sep + QString(Count, QChar('0'));
        return;
    }
    QString R;
    // Such a V was left unscaled with Index 6, so the exponent written here is the sole one:
    // 2.5e15 with Count 4 gives 2.500E15.
    if (std::fabs(V) > 1e15) {
        // Beyond the prefixes: mantissa with Count digits and a decimal exponent.
        R = QChar::fromLatin1(DigitAt(D, 0)) + QString(Sep);
        for (int i = 1; i < Count; ++i)
            R += QChar::fromLatin1(DigitAt(D, i));
        R += QStringLiteral("E") + QString::number(D.E - 1);
    } else if (D.E <= 0) {
        // Zeros after the point do not count as significant: 0.15 with Count 4 gives 0.1500.
        R = QStringLiteral("0") + Sep + QString(-D.E, QChar('0'));
        for (int i = 0; i < Count; ++i)
            R += QChar::fromLatin1(DigitAt(D, i));
    } else {
        // Runs to D.E at least, so no integer digit is lost: 156 with Count 2 is rounded to 16 and
        // filled up to 160. The separator appears only if digits follow it.
        for (int i = 0; i < std::max(D.E, Count); ++i) {
            if (i == D.E)
                R += Sep;
            R += QChar::fromLatin1(DigitAt(D, i));
        }
    }
    Text = (V < 0 ? QStringLiteral("-") : QString()) + R;
}

void FormatNormalized(int Mode, QChar DecSep, QString &Result, double Value)
{
    if (Mode == 1) {
        Result = RoundedIntText(Value);
        return;
    }
    QString Text;
    int Index = 6;
    if (Mode == 0) {
        FormatSignificant(4, Text, Index, DecSep, Value);
        // Only a text with a separator loses its trailing zeros: "1000" stays 1000.
        if (!DecSep.isNull() && Text.contains(DecSep) && !Text.contains(QChar('E'))) {
            // A text with an exponent is kept out above, since its last zeros may belong to the
            // exponent. 1.500 becomes 1.5, and 0.0000 shrinks to 0 once its bare separator is
            // dropped.
            while (Text.endsWith(QChar('0')))
                Text.chop(1);
            if (Text.endsWith(DecSep))
                Text.chop(1);
        }
    } else {
        FormatSignificant(Mode, Text, Index, DecSep, Value);
    }
    // Turns the prefix index into its power of ten: 1500 in Mode 0 with a point has Index 7 and
    // gives 1.5E3.
    Result = Index == 6 ? Text : Text + QStringLiteral("E") + QString::number(3 * Index - 18);
}

QString FormatNormalized(int Mode, QChar DecSep, double Value)
{
    QString R;
    FormatNormalized(Mode, DecSep, R, Value);
    return R;
}

void FormatPrefixed(int Mode, const QString &Gap, QChar DecSep, QString &Result, double Value)
{
    if (Mode == 1) {
        Result = RoundedIntText(Value);
        return;
    }
    QString Text;
    int Index = 6;
    FormatSignificant(Mode, Text, Index, DecSep, Value);
    // Gap stands only before a prefix letter: 4700 with Mode 3, a blank as Gap and a point gives
    // 4.70 k, while 47 gives 47.0 with nothing behind it.
    Result = Index == 6 ? Text : Text + Gap + PrefixLetter(Index);
}

QString FormatPrefixed(int Mode, const QString &Gap, QChar DecSep, double Value)
{
    QString R;
    FormatPrefixed(Mode, Gap, DecSep, R, Value);
    return R;
}

bool TryPrefixStrToFloat(const QString &Text, double &Value, QChar DecSep)
{
    QString T = Text.trimmed();
    if (T.isEmpty()) {
        Value = 0;
        return true;
    }
    double Factor = 1;
    const QChar Last = T.back();
    // Anything but a digit at the end has to be a prefix letter. Case matters, as m is 1e-3 and M
    // is 1e6. A failure leaves Value untouched.
    if (!(Last >= QChar('0') && Last <= QChar('9'))) {
        int Index = 0;
        for (int i = 1; i <= 10; ++i)
            if (i != 6 && Last == QChar(PrefixLetters[i]))
                Index = i;
        if (Index == 0)
            return false;
        Factor = PrefixFactors[Index];
        T.chop(1);
        while (T.endsWith(QChar(' ')))
            T.chop(1);
    }
    double V = 0;
    if (!StrToFloatSep(T, EffectiveDecSep(DecSep), V))
        return false;
    Value = V * Factor;
    return true;
}

void FormatDigits(int Mode, QChar DecSep, QString &Result, double Value)
{
    const QChar Sep = EffectiveDecSep(DecSep);
    if (Mode == 1) {
        Result = RoundedIntText(Value);
        return;
    }
    if (Mode <= 0) {
        Result = FormatGeneral(Value, 2, 0, Sep);
        return;
    }
    // Mode 203 means 2 decimals within 3 digits. Below 100 D is 0 and N alone is the number of
    // significant digits.
    const int D = Mode / 100;
    const int N = Mode % 100;
    if (D > 0) {
        Result = FormatFloatSep(TFloatFormat::ffFixed, N, D, Value, Sep);
        return;
    }
    // K is the number of digits before the point, negative when zeros follow it: 123.4 gives 3,
    // 0.05 gives -1. Zero and non-finite values are set apart because their logarithm has no
    // usable int value.
    const int K = (Value == 0 || !std::isfinite(Value)) ? 1 : int(std::floor(std::log10(std::fabs(Value)))) + 1;
    // With N = 3, 0.05 takes the second branch and gives 0.050, while 0.00002 has K = -4 and goes
    // to exponent form as 2.00E-5. If K exceeds N, the fixed format itself changes to exponent
    // form: 1234 with N = 2 gives 1.2E3.
    if (K >= 0)
        Result = FormatFloatSep(TFloatFormat::ffFixed, N, std::max(N - K, 0), Value, Sep);
    else if (K + N >= 0)
        Result = FormatFloatSep(TFloatFormat::ffFixed, N + 1, N, Value, Sep);
    else
        Result = FormatFloatSep(TFloatFormat::ffExponent, N, 1, Value, Sep);
}

QString FormatDigits(int Mode, QChar DecSep, double Value)
{
    QString R;
    FormatDigits(Mode, DecSep, R, Value);
    return R;
}

// ---- Integers ----

void IntToStrWidth(int Width, QString &Result, qint64 Value)
{
    // Width includes the minus sign, and a longer number is kept whole.
    Result = QString::number(Value).rightJustified(std::max(Width, 0), QChar(' '));
}

QString IntToStrWidth(int Width, qint64 Value)
{
    QString R;
    IntToStrWidth(Width, R, Value);
    return R;
}

void IntToStrZero(int Digits, QString &Result, qint64 Value)
{
    // Digits does not count the sign, which goes in front of the zeros: -5 with 3 digits gives
    // -005.
    Result = QString::number(Magnitude(Value)).rightJustified(std::max(Digits, 0), QChar('0'));
    if (Value < 0)
        Result.prepend(QChar('-'));
}

QString IntToStrZero(int Digits, qint64 Value)
{
    QString R;
    IntToStrZero(Digits, R, Value);
    return R;
}

void GroupChars(const QString &Text, int GroupLen, QChar Sep, QString &Result)
{
    if (GroupLen <= 0) {
        Result = Text;
        return;
    }
    QString Sign;
    QString Body = Text;
    // The sign stays outside the count, so -123 in groups of 3 gets no separator behind the minus.
    if (Body.startsWith(QChar('-'))) {
        Sign = QStringLiteral("-");
        Body.remove(0, 1);
    }
    QString R;
    const int N = Body.size();
    for (int i = 0; i < N; ++i) {
        if (i > 0 && (N - i) % GroupLen == 0)
            R += Sep;
        R += Body.at(i);
    }
    Result = Sign + R;
}

QString GroupChars(const QString &Text, int GroupLen, QChar Sep)
{
    QString R;
    GroupChars(Text, GroupLen, Sep, R);
    return R;
}

void PadLeft(const QString &Text, QChar PadChar, int Len, QString &Result)
{
    Result = Text.size() < Len ? QString(Len - Text.size(), PadChar) + Text : Text;
}

QString PadLeft(const QString &Text, QChar PadChar, int Len)
{
    QString R;
    PadLeft(Text, PadChar, Len, R);
    return R;
}

namespace {

// The low 32 bits of Value in Base, zero-padded to Digits, in groups of GroupLen.
QString RadixDigits(qint64 Value, int Base, int Digits, int GroupLen)
{
    // Padding comes before grouping, so the zeros are grouped as well and Digits excludes the
    // blanks: 10 in base 2 with 8 digits in groups of 4 gives 0000 1010. Negative values show as
    // two's complement, -1 in hexadecimal as FFFFFFFF.
    return GroupChars(PadLeft(UnsignedText(quint32(Value), Base), QChar('0'), Digits), GroupLen, QChar(' '));
}

} // namespace

void HexStr(qint64 Value, int Digits, int GroupLen, QString &Result)
{
    Result = RadixDigits(Value, 16, Digits, GroupLen);
}

QString HexStr(qint64 Value, int Digits, int GroupLen)
{
    QString R;
    HexStr(Value, Digits, GroupLen, R);
    return R;
}

void DecStr(int Width, int GroupLen, bool ZeroPad, QString &Result, qint64 Value)
{
    const QString T = ZeroPad ? IntToStrZero(Width, Value) : IntToStrWidth(Width, Value);
    // Padding blanks count as characters of a group, which keeps columns aligned: 1234 at width 6
    // in groups of 3 becomes two blanks and 1 234.
    Result = GroupChars(T, GroupLen, QChar(' '));
}

QString DecStr(int Width, int GroupLen, bool ZeroPad, qint64 Value)
{
    QString R;
    DecStr(Width, GroupLen, ZeroPad, R, Value);
    return R;
}

void OctStr(qint64 Value, int Digits, int GroupLen, QString &Result)
{
    Result = RadixDigits(Value, 8, Digits, GroupLen);
}

QString OctStr(qint64 Value, int Digits, int GroupLen)
{
    QString R;
    OctStr(Value, Digits, GroupLen, R);
    return R;
}

void BinStr(qint64 Value, int Digits, int GroupLen, QString &Result)
{
    Result = RadixDigits(Value, 2, Digits, GroupLen);
}

QString BinStr(qint64 Value, int Digits, int GroupLen)
{
    QString R;
    BinStr(Value, Digits, GroupLen, R);
    return R;
}

QChar NumModePrefix(TNumMode Mode)
{
    switch (Mode) {
    case nmHex:
        return QChar('$');
    case nmOctal:
        return QChar('%');
    case nmBin:
        return QChar('!');
    case nmDecimal:
    case nmZeroDec:
        break;
    }
    return QChar();
}

QString NumModeStr(TNumMode Mode, qint64 Value, int Digits, int GroupLen, bool Prefix)
{
    const int bases[] = {10, 16, 8, 2, 10}; // in the order of TNumMode
    // The decimal modes keep the sign and the full 64 bits; the radix modes below go through
    // RadixDigits and its 32-bit cut.
    if (Mode == nmDecimal || Mode == nmZeroDec)
        return DecStr(Digits, GroupLen, Mode == nmZeroDec, Value);
    const QString digits = RadixDigits(Value, bases[Mode], Digits, GroupLen);
    return Prefix ? NumModePrefix(Mode) + digits : digits;
}

bool TryHexToInt(const QString &Text, qint64 &Value)
{
    Value = 0;
    if (Text.isEmpty())
        return false;
    QString T = Text;
    bool Negative = false;
    if (T.startsWith(QChar('-'))) {
        Negative = true;
        T.remove(0, 1);
    }
    // Adds a missing prefix so that the mid(1) below can drop one character in either case.
    if (!T.startsWith(QChar('$')))
        T.prepend(QChar('$'));
    T = RemoveBlanks(T).mid(1);
    // Measured after prefix and blanks are gone. Sixteen digits fill all 64 bits, so sixteen F
    // read as -1.
    if (T.isEmpty() || T.size() > 16)   // more than 64 bits
        return false;
    quint64 V = 0;
    for (const QChar C : T) {
        const int Digit = QStringLiteral("0123456789ABCDEF").indexOf(C.toUpper());
        if (Digit < 0 || C.unicode() > 127)
            return false;
        V = V * 16 + quint64(Digit);
    }
    Value = Negative ? qint64(quint64(0) - V) : qint64(V);
    return true;
}

bool TryOctToInt(const QString &Text, qint64 &Value)
{
    return TryRadixToInt(Text, Value, QChar('%'), 8);
}

bool TryBinToInt(const QString &Text, qint64 &Value)
{
    return TryRadixToInt(Text, Value, QChar('!'), 2);
}

qint64 HexToInt(const QString &Text)
{
    qint64 V = 0;
    // The German text is also the key for the translation lookup; rewording it loses existing
    // translations.
    if (!TryHexToInt(Text, V))
        throw EConvertError(QCoreApplication::translate("NumberUtils", "%1 ist kein gültiger Hexwert").arg(Text));
    return V;
}

qint64 OctToInt(const QString &Text)
{
    qint64 V = 0;
    if (!TryOctToInt(Text, V))
        throw EConvertError(QCoreApplication::translate("NumberUtils", "%1 ist kein gültiger Oktalwert").arg(Text));
    return V;
}

qint64 BinToInt(const QString &Text)
{
    qint64 V = 0;
    if (!TryBinToInt(Text, V))
        throw EConvertError(QCoreApplication::translate("NumberUtils", "%1 ist kein gültiger Binärwert").arg(Text));
    return V;
}

// ---- Rounding ----

double RoundDecimals(int Decimals, double Value)
{
    if (!std::isfinite(Value))
        return Value;
    Decimals = std::clamp(Decimals, -2, 8);
    const double P = std::pow(10.0, std::abs(Decimals));
    // Works on the magnitude and restores the sign at the end, so positive and negative values
    // round alike. Negative Decimals round before the point: 1250 with -2 becomes 12.5, then 12,
    // then 1200.
    const double X = std::fabs(Value);
    // Rounded in double, so large values do not overflow an integer intermediate.
    const double Scaled = Decimals >= 0 ? X * P : X / P;
    if (Scaled >= 9007199254740992.0)   // 2^53: already integral
        return Value;
    const double R = std::nearbyint(Scaled);
    const double Result = Decimals >= 0 ? R / P : R * P;
    return Value < 0 ? -Result : Result;
}

double FloorValue(double Value)
{
    return std::floor(Value);
}

double SignTransfer(double A, double B)
{
    if (A > 0)
        return B;
    if (A < 0)
        return -B;
    return 0;
}

qint64 RoundHalfEven(double Value)
{
    if (!std::isfinite(Value))
        return 0;
    const double R = std::nearbyint(Value);
    // The limit lies a little below 2^63 (about 9.223e18), so the cast never sees a value out of
    // range, which would be undefined; anything beyond it saturates.
    if (R >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (R <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return qint64(R);
}

void InsertThousandSeparators(const QString &Text, QChar Sep, bool FractionOnly, QString &Result)
{
    Result = Text.trimmed();
    if (Result.isEmpty() || Sep.isNull())
        return;
    bool Negative = false;
    if (Result.startsWith(QChar('-'))) {
        Negative = true;
        Result.remove(0, 1);
    }
    // The text is expected to use the locale's decimal separator; Sep is just the character to
    // insert.
    const QChar DecPoint = EffectiveDecSep(QChar());
    const int P = Result.indexOf(DecPoint);
    if (P < 0 && FractionOnly) {
        if (Negative)
            Result.prepend(QChar('-'));
        return;
    }
    QString Out;
    int IntEnd = P;
    if (P < 0) {
        IntEnd = 0;
        // Without a decimal separator the leading digits form the integer part, so a unit behind
        // them passes through ungrouped.
        while (IntEnd < Result.size() && Result.at(IntEnd).isDigit())
            ++IntEnd;
    }
    const QString IntPart = Result.left(IntEnd);
    Out = FractionOnly ? IntPart : GroupInteger(IntPart, QString(Sep));
    if (P >= 0) {
        Out += DecPoint;
        int i = P + 1;
        int Count = 0;
        while (i < Result.size() && Result.at(i).isDigit()) {
            // Fraction digits are grouped from the point outwards: 12345 after the point becomes
            // 123, Sep, 45.
            if (Count > 0 && Count % 3 == 0)
                Out += Sep;
            Out += Result.at(i);
            ++Count;
            ++i;
        }
        Out += Result.mid(i);
    } else {
        Out += Result.mid(IntEnd);
    }
    Result = Negative ? QStringLiteral("-") + Out : Out;
}

QString InsertThousandSeparators(const QString &Text, QChar Sep, bool FractionOnly)
{
    QString R;
    InsertThousandSeparators(Text, Sep, FractionOnly, R);
    return R;
}

// ---- Text helpers ----

void RemoveBlanks(const QString &Text, QString &Result)
{
    Result = Text;
    // Takes out U+0020 only; tabs and no-break spaces stay.
    Result.remove(QChar(' '));
}

QString RemoveBlanks(const QString &Text)
{
    QString R;
    RemoveBlanks(Text, R);
    return R;
}

void ReplaceChar(const QString &Text, QChar Old, QChar New, QString &Result)
{
    Result = Text;
    Result.replace(Old, New);
}

QString ReplaceChar(const QString &Text, QChar Old, QChar New)
{
    QString R;
    ReplaceChar(Text, Old, New, R);
    return R;
}

namespace {
// Code page 437 codes 128..255 -> Latin-1; 32 where Latin-1 lacks the character.
const unsigned char OemTable[128] = {
    0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7, 0xEA, 0xEB, 0xE9, 0xE8, 0xEF, 0xEE, 0xC4, 0xC5, // 80
    0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9, 0xFF, 0xD6, 0xDC, 0xA2, 0xA3, 0xA5, 0x20, 0x20, // 90
    0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0x61, 0x6F, 0xBF, 0x20, 0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB, // A0
    0x20, 0x20, 0x20, 0xA6, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, // B0
    0x20, 0x20, 0x20, 0x20, 0xAD, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, // C0
    0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, // D0
    0x20, 0xDF, 0xB6, 0x20, 0x20, 0x20, 0xB5, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, // E0
    0x20, 0xB1, 0x20, 0x20, 0x20, 0x20, 0xF7, 0x20, 0xB0, 0x20, 0xB7, 0x20, 0xB3, 0xB2, 0x20, 0x20, // F0
};

unsigned char OemToWinChar(unsigned char C)
{
    // The table starts at code 128, hence the offset. Lower codes pass unchanged except 21.
    if (C >= 128)
        return OemTable[C - 128];
    return C == 21 ? 167 : C;
}
} // namespace

void OemToWinText(const QByteArray &Text, QByteArray &Result)
{
    Result = Text;
    // The cast to unsigned char matters where char is signed: bytes from 128 up would otherwise be
    // negative.
    for (char &C : Result)
        C = char(OemToWinChar((unsigned char)C));
}

QByteArray OemToWinText(const QByteArray &Text)
{
    QByteArray R;
    OemToWinText(Text, R);
    return R;
}

QString OemToWinText(const QString &Text)
{
    QString R = Text;
    // Characters above 255 are skipped because the cast to unsigned char would cut them to their
    // low byte.
    for (QChar &C : R)
        if (C.unicode() < 256)
            C = QChar(OemToWinChar((unsigned char)C.unicode()));
    return R;
}

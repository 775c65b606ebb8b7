#pragma once
// Number <-> text conversions for files, PostScript output, number edits and plot labels,
// plus a few small text routines. All routines are stateless; a decimal separator
// argument of QChar() (code 0) means the separator of the current locale (QLocale()).

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QtGlobal>
#include <exception>

// How an integer is written and read by the number edits.
enum TNumMode { nmDecimal, nmHex, nmOctal, nmBin, nmZeroDec };

// Float formats of FormatFloatSep. Scoped, because the number edits have their own
// unscoped format enumeration with the same value names.
enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber };

// Raised by HexToInt, OctToInt, BinToInt (and usable by callers for other conversions).
class EConvertError : public std::exception
{
public:
    explicit EConvertError(const QString &Message);
    const QString &Message() const { return FMessage; }
    const char *what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

// The decimal separator to use: Sep itself, or the locale's when Sep is QChar().
QChar EffectiveDecSep(QChar DecSep);

// ---- Fixed-point text with a chosen separator ----
// Fixed format rounds halves away from zero; Precision is clamped to 2..18, Digits = decimals.
QString FormatFloatSep(TFloatFormat Format, int Precision, int Digits, double Value, QChar DecSep = QChar());
QString FormatFixed(int Precision, int Digits, QChar DecSep, double Value);

// ---- Fields of a separated text; S loses the field and its separator ----
// Err is set on failure and never reset.
double NextFloatField(QString &S, QChar Sep, bool &Err, double Default, QChar DecSep = QChar());
void NextField(QString &S, QChar Sep, QString &Field);
QString NextField(QString &S, QChar Sep);

// ---- Engineering notation ----
double PrefixFactor(int Index);           // 10^(3*Index-18)
void PrefixScale(double &Value, double &Factor, int &Index);
void FormatSignificant(int Count, QString &Text, int &Index, QChar DecSep, double Value);
void FormatNormalized(int Mode, QChar DecSep, QString &Result, double Value);
QString FormatNormalized(int Mode, QChar DecSep, double Value);
void FormatPrefixed(int Mode, const QString &Gap, QChar DecSep, QString &Result, double Value);
QString FormatPrefixed(int Mode, const QString &Gap, QChar DecSep, double Value);
bool TryPrefixStrToFloat(const QString &Text, double &Value, QChar DecSep = QChar());
// Mode 0: general, 2 significant digits; 1: integer; otherwise 100*D+N (D decimals, N digits).
void FormatDigits(int Mode, QChar DecSep, QString &Result, double Value);
QString FormatDigits(int Mode, QChar DecSep, double Value);

// ---- Integers in several radixes ----
void IntToStrWidth(int Width, QString &Result, qint64 Value);
QString IntToStrWidth(int Width, qint64 Value);
void IntToStrZero(int Digits, QString &Result, qint64 Value);
QString IntToStrZero(int Digits, qint64 Value);
void GroupChars(const QString &Text, int GroupLen, QChar Sep, QString &Result);
QString GroupChars(const QString &Text, int GroupLen, QChar Sep);
void PadLeft(const QString &Text, QChar PadChar, int Len, QString &Result);
QString PadLeft(const QString &Text, QChar PadChar, int Len);
void HexStr(qint64 Value, int Digits, int GroupLen, QString &Result);
QString HexStr(qint64 Value, int Digits, int GroupLen);
void DecStr(int Width, int GroupLen, bool ZeroPad, QString &Result, qint64 Value);
QString DecStr(int Width, int GroupLen, bool ZeroPad, qint64 Value);
void OctStr(qint64 Value, int Digits, int GroupLen, QString &Result);
QString OctStr(qint64 Value, int Digits, int GroupLen);
void BinStr(qint64 Value, int Digits, int GroupLen, QString &Result);
QString BinStr(qint64 Value, int Digits, int GroupLen);
// The prefix of a number written in Mode: '$' hexadecimal, '%' octal, '!' binary;
// none (a null character) for the decimal modes.
QChar NumModePrefix(TNumMode Mode);
// Value written in Mode with at least Digits digits in groups of GroupLen, behind
// its prefix when Prefix is set; nmZeroDec pads with zeros, nmDecimal with blanks.
QString NumModeStr(TNumMode Mode, qint64 Value, int Digits, int GroupLen, bool Prefix);
bool TryHexToInt(const QString &Text, qint64 &Value);
bool TryOctToInt(const QString &Text, qint64 &Value);
bool TryBinToInt(const QString &Text, qint64 &Value);
qint64 HexToInt(const QString &Text);   // throws EConvertError
qint64 OctToInt(const QString &Text);   // throws EConvertError
qint64 BinToInt(const QString &Text);   // throws EConvertError

// ---- Rounding and small numeric helpers ----
double RoundDecimals(int Decimals, double Value);   // halves to even, Decimals clamped to -2..8
double FloorValue(double Value);
double SignTransfer(double A, double B);
qint64 RoundHalfEven(double Value);                 // the rounding of every cm -> integer conversion
void InsertThousandSeparators(const QString &Text, QChar Sep, bool FractionOnly, QString &Result);
QString InsertThousandSeparators(const QString &Text, QChar Sep, bool FractionOnly);

// ---- Text helpers ----
void RemoveBlanks(const QString &Text, QString &Result);
QString RemoveBlanks(const QString &Text);
void ReplaceChar(const QString &Text, QChar Old, QChar New, QString &Result);
QString ReplaceChar(const QString &Text, QChar Old, QChar New);
// DOS code page 437 -> Latin-1; the QString form converts characters 0..255 only.
void OemToWinText(const QByteArray &Text, QByteArray &Result);
QByteArray OemToWinText(const QByteArray &Text);
QString OemToWinText(const QString &Text);

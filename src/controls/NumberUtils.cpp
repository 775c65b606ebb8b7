// Placeholder bodies while the routines are written.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "controls/NumberUtils.h"

// Keeps the message twice, as the QString and as UTF-8 bytes converted once here. Both members are
// built from the parameter, not from each other, so their order of declaration does not matter.
EConvertError::EConvertError(const QString &Message) : FMessage(Message), FUtf8(Message.toUtf8()) {}

QChar EffectiveDecSep(QChar DecSep)
{
    return {};
}

QString FormatFloatSep(TFloatFormat Format, int Precision, int Digits, double Value, QChar DecSep)
{
    return {};
}

QString FormatFixed(int Precision, int Digits, QChar DecSep, double Value)
{
    return {};
}

double NextFloatField(QString &S, QChar Sep, bool &Err, double Default, QChar DecSep)
{
    return 0;
}

void NextField(QString &S, QChar Sep, QString &Field)
{
    
}

QString NextField(QString &S, QChar Sep)
{
    return {};
}

QChar PrefixLetter(int Index)
{
    return {};
}

double PrefixFactor(int Index)
{
    return 0;
}

void PrefixScale(double &Value, double &Factor, int &Index)
{
    
}

void FormatSignificant(int Count, QString &Text, int &Index, QChar DecSep, double Value)
{
    
}

void FormatNormalized(int Mode, QChar DecSep, QString &Result, double Value)
{
    
}

QString FormatNormalized(int Mode, QChar DecSep, double Value)
{
    return {};
}

void FormatPrefixed(int Mode, const QString &Gap, QChar DecSep, QString &Result, double Value)
{
    
}

QString FormatPrefixed(int Mode, const QString &Gap, QChar DecSep, double Value)
{
    return {};
}

bool TryPrefixStrToFloat(const QString &Text, double &Value, QChar DecSep)
{
    return false;
}

void FormatDigits(int Mode, QChar DecSep, QString &Result, double Value)
{
    
}

QString FormatDigits(int Mode, QChar DecSep, double Value)
{
    return {};
}

void IntToStrWidth(int Width, QString &Result, qint64 Value)
{
    
}

QString IntToStrWidth(int Width, qint64 Value)
{
    return {};
}

void IntToStrZero(int Digits, QString &Result, qint64 Value)
{
    
}

QString IntToStrZero(int Digits, qint64 Value)
{
    return {};
}

void GroupChars(const QString &Text, int GroupLen, QChar Sep, QString &Result)
{
    
}

QString GroupChars(const QString &Text, int GroupLen, QChar Sep)
{
    return {};
}

void PadLeft(const QString &Text, QChar PadChar, int Len, QString &Result)
{
    
}

QString PadLeft(const QString &Text, QChar PadChar, int Len)
{
    return {};
}

void HexStr(qint64 Value, int Digits, int GroupLen, QString &Result)
{
    
}

QString HexStr(qint64 Value, int Digits, int GroupLen)
{
    return {};
}

void DecStr(int Width, int GroupLen, bool ZeroPad, QString &Result, qint64 Value)
{
    
}

QString DecStr(int Width, int GroupLen, bool ZeroPad, qint64 Value)
{
    return {};
}

void OctStr(qint64 Value, int Digits, int GroupLen, QString &Result)
{
    
}

QString OctStr(qint64 Value, int Digits, int GroupLen)
{
    return {};
}

void BinStr(qint64 Value, int Digits, int GroupLen, QString &Result)
{
    
}

QString BinStr(qint64 Value, int Digits, int GroupLen)
{
    return {};
}

bool TryHexToInt(const QString &Text, qint64 &Value)
{
    return false;
}

bool TryOctToInt(const QString &Text, qint64 &Value)
{
    return false;
}

bool TryBinToInt(const QString &Text, qint64 &Value)
{
    return false;
}

qint64 HexToInt(const QString &Text)
{
    return 0;
}

qint64 OctToInt(const QString &Text)
{
    return 0;
}

qint64 BinToInt(const QString &Text)
{
    return 0;
}

double RoundDecimals(int Decimals, double Value)
{
    return 0;
}

double FloorValue(double Value)
{
    return 0;
}

double SignTransfer(double A, double B)
{
    return 0;
}

qint64 RoundHalfEven(double Value)
{
    return 0;
}

void InsertThousandSeparators(const QString &Text, QChar Sep, bool FractionOnly, QString &Result)
{
    
}

QString InsertThousandSeparators(const QString &Text, QChar Sep, bool FractionOnly)
{
    return {};
}

void RemoveBlanks(const QString &Text, QString &Result)
{
    
}

QString RemoveBlanks(const QString &Text)
{
    return {};
}

void ReplaceChar(const QString &Text, QChar Old, QChar New, QString &Result)
{
    
}

QString ReplaceChar(const QString &Text, QChar Old, QChar New)
{
    return {};
}

void OemToWinText(const QByteArray &Text, QByteArray &Result)
{
    
}

QByteArray OemToWinText(const QByteArray &Text)
{
    return {};
}

QString OemToWinText(const QString &Text)
{
    return {};
}

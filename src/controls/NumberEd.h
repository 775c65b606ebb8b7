#pragma once
#include "util/FloatFieldFormat.h"
#include "util/NumberUtils.h"
#include "controls/NumberRange.h"
#include "controls/RangeErrors.h"

#include <QLineEdit>
#include <QtGlobal>

// Single-line edits that hold a number instead of free text.
//
// Errors: a range field left with a value outside its range, or a float field
// whose text is not a number, beeps and hands its message to ShowUserError
// (controls/UserErrors.h); the range fields keep the focus. Switching windows,
// opening a menu or closing the dialog is not leaving the field.

// "'Text' ist kein gültiger Gleitkommawert"
QString FloatConversionMessage(const QString &Text);

// Common base: alignment, the character filter and the step hook. OnChange is
// QLineEdit::textChanged; AutoSelect selects the whole text on every focus
// that does not come from a mouse click.
class TCustomNumEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TCustomNumEdit(QWidget *Parent = nullptr);

    Qt::Alignment Alignment() const { return alignment() & Qt::AlignHorizontal_Mask; }
    void SetAlignment(Qt::Alignment Value);
    void SetAutoSelect(bool Value) { FAutoSelect = Value; }

    // Every typed character passes here; a refused one is dropped with a beep.
    virtual bool IsValidChar(QChar C);
    // Steps the value (the up/down buttons); the base does nothing.
    virtual void IncrementValue(qint32 Delta);

protected:
    void keyPressEvent(QKeyEvent *Event) override;
    void focusInEvent(QFocusEvent *Event) override;
    // True when the focus really leaves the field for another control.
    static bool IsLeaving(const QFocusEvent *Event);
    // Puts the focus back after a refused leave.
    void KeepFocus();

private:
    bool FAutoSelect = true;
};

// A 64-bit integer shown in decimal, hexadecimal ("$"), octal ("%") or binary
// ("!"), optionally byte by byte ("$12_$34"). With Prefix set, a value may be
// typed in any base by starting the field with the base's prefix.
class TNumberEdit : public TCustomNumEdit
{
    Q_OBJECT
public:
    explicit TNumberEdit(QWidget *Parent = nullptr);

    // Reads the text; an unreadable part counts as 0 (beep, CheckError true).
    qint64 Value();
    virtual void SetValue(qint64 V);
    bool CheckError() const { return FConvertError; }
    void IncrementValue(qint32 Delta) override;
    bool IsValidChar(QChar C) override;

    quint16 Bits() const { return FBits; }
    void SetBits(quint16 Value);
    quint16 Digits() const { return FDigits; }
    void SetDigits(quint16 Value);
    void SetGroupDigits(quint16 Value);
    bool Prefix() const { return FPrefix; }
    void SetPrefix(bool Value);
    bool Bytes() const { return FBytes; }
    void SetBytes(bool Value);
    TNumMode NumMode() const { return FNumMode; }
    void SetNumMode(TNumMode Value);

    // The text for V in the field's current settings.
    QString FormatValue(qint64 V) const;

protected:
    qint64 GetValue();
    void keyReleaseEvent(QKeyEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;
    void WriteValue(qint64 V);
    void Reshow() { SetValue(FValue); }

    qint64 FValue = 0;
    quint16 FBits = 32;
    quint16 FDigits = 0;
    quint16 FGroupDigits = 0;
    bool FConvertError = false;
    bool FPrefix = true;
    bool FBytes = false;
    TNumMode FInpNumMd = nmDecimal;
    TNumMode FNumMode = nmDecimal;

private:
    QString formatPart(qint64 V, int Digits) const;
    QString FReadText; // text of the last reading or writing
};

// TNumberEdit with a range; MinValue = MaxValue means no range.
class TRangeEdit : public TNumberEdit
{
    Q_OBJECT
public:
    explicit TRangeEdit(QWidget *Parent = nullptr);

    void SetValue(qint64 V) override;
    // Also sets RangeError to the opposite.
    bool CheckRange(qint64 V);

    qint64 MinValue() const { return FRange.Min; }
    void SetMinValue(qint64 Value);
    qint64 MaxValue() const { return FRange.Max; }
    void SetMaxValue(qint64 Value);
    bool RangeCheck() const { return FRangeCheck; }
    void SetRangeCheck(bool Value) { FRangeCheck = Value; }
    bool RangeError() const { return FRangeError; }
    // "Fehler bei Bereichsprüfung (Min .. Max)"
    QString RangeErrorMessage() const;

protected:
    void focusOutEvent(QFocusEvent *Event) override;

private:
    TNumberRange<qint64> FRange{0, 100};
    bool FRangeError = false;
    bool FRangeCheck = true;
};

// A floating-point number in one of seven display formats.
class TFloatEdit : public TCustomNumEdit
{
    Q_OBJECT
public:
    explicit TFloatEdit(QWidget *Parent = nullptr);

    // Reads the text; throws EConvertError "'text' ist kein gültiger
    // Gleitkommawert" when it is not a number. Empty, " ", "+" and "-" give
    // the stored value.
    virtual double Value();
    virtual void SetValue(double X);
    // Reads without throwing; false when the text is not a number.
    bool TryValue(double &X);
    void IncrementValue(qint32 Delta) override;
    bool IsValidChar(QChar C) override;

    quint16 Digits() const { return FDigits; }
    void SetDigits(quint16 Value);
    quint16 Decimal() const { return FDecimal; }
    void SetDecimal(quint16 Value);
    TNumFloatFormat FloatFormat() const { return FFloatFormat; }
    void SetFloatFormat(TNumFloatFormat Value);
    void SetThSeparator(QChar Value);
    void SetStepMultiplier(double Value) { FMult = Value; }

    // The text for X in the field's current settings.
    QString FormatValue(double X) const;

protected:
    void keyReleaseEvent(QKeyEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;
    void WriteValue(double X);
    void Reshow() { SetValue(FValue); }
    // Reads for a leave: reports an unreadable text and keeps the focus.
    bool ReadForLeave();

    quint16 FDigits = 10;
    quint16 FDecimal = 2;
    double FMult = 1.0;
    double FValue = 0.0;
    TNumFloatFormat FFloatFormat = ffFixed;
    QChar FThSep;

private:
    QString FReadText; // text of the last reading or writing
};

// TFloatEdit with a range; bounds compare with a relative tolerance of 1E-16.
class TFloatRangeEdit : public TFloatEdit
{
    Q_OBJECT
public:
    explicit TFloatRangeEdit(QWidget *Parent = nullptr);

    void SetValue(double X) override;
    bool CheckRange(double X);

    double MinValue() const { return FRange.Min; }
    void SetMinValue(double Value);
    double MaxValue() const { return FRange.Max; }
    void SetMaxValue(double Value);
    bool RangeCheck() const { return FRangeCheck; }
    void SetRangeCheck(bool Value) { FRangeCheck = Value; }
    bool RangeError() const { return FRangeError; }
    // "Min .. Max" in the field's format.
    QString RangeText() const;

    // a and b count as equal within the tolerance.
    static bool SameValue(double A, double B) { return SameNumber(A, B); }

protected:
    void focusOutEvent(QFocusEvent *Event) override;

private:
    TNumberRange<double> FRange{0.0, 100.0};
    bool FRangeError = false;
    bool FRangeCheck = true;
};

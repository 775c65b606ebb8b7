/*
 * Implements line edits for integers and floating point numbers, each also in a form with a range.
 * Typed characters pass a filter on key press, a changed text is read into FValue on key release,
 * and leaving the field reads the text again and writes it back in standard form. Writing also
 * records the text in FReadText, which lets the next key release tell whether the user changed
 * anything. The range editors clamp numbers passed to SetValue, but with range checking on they
 * answer a typed number outside the range with a message and keep the focus.
 */
#include "controls/NumberEd.h"

#include "controls/UserErrors.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------- TCustomNumEdit

TCustomNumEdit::TCustomNumEdit(QWidget *Parent) : QLineEdit(Parent) {}

// Keeps only the horizontal part of Value: AlignRight with AlignTop becomes AlignRight with
// AlignVCenter.
void TCustomNumEdit::SetAlignment(Qt::Alignment Value)
{
    setAlignment((Value & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
}

bool TCustomNumEdit::IsValidChar(QChar)
{
    return true;
}

void TCustomNumEdit::IncrementValue(qint32) {}

void TCustomNumEdit::keyPressEvent(QKeyEvent *Event)
{
    const QString typed = Event->text();
    // Key combinations with these modifiers are commands, not input, and go to QLineEdit
    // unfiltered. Pasted text therefore skips IsValidChar, and the reading methods have to cope
    // with arbitrary characters.
    const bool command = Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!typed.isEmpty() && !command) {
        for (const QChar c : typed) {
            if (!IsValidChar(c)) {
                ErrorBeep();
                Event->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(Event);
}

void TCustomNumEdit::focusInEvent(QFocusEvent *Event)
{
    QLineEdit::focusInEvent(Event);
    const Qt::FocusReason reason = Event->reason();
    // After a mouse click the caret stays where the user put it, and after a popup closes the
    // previous selection survives.
    if (FAutoSelect && reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason)
        selectAll();
}

// Tells a real exit from a short loss of focus to another window, a popup or the menu bar. In the
// latter cases the field must not be read or reformatted, or opening a context menu would change a
// half-typed number.
bool TCustomNumEdit::IsLeaving(const QFocusEvent *Event)
{
    switch (Event->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return false;
    default:
        return true;
    }
}

void TCustomNumEdit::KeepFocus()
{
    setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- TNumberEdit

namespace {

// A character that is no prefix means decimal, so nmZeroDec is never returned.
TNumMode modeOfPrefix(QChar C)
{
    for (const TNumMode mode : {nmHex, nmOctal, nmBin})
        if (C == NumModePrefix(mode))
            return mode;
    return nmDecimal;
}

bool inRange(QChar C, char First, char Last)
{
    return C >= QLatin1Char(First) && C <= QLatin1Char(Last);
}

} // namespace

TNumberEdit::TNumberEdit(QWidget *Parent) : TCustomNumEdit(Parent)
{
    WriteValue(0);
}

// Besides judging C, this sets FInpNumMd, the base GetValue uses when FPrefix is off. With FPrefix
// on, the first character of the text decides: A is accepted after a hex prefix but refused in the
// text 12.
bool TNumberEdit::IsValidChar(QChar C)
{
    const QString t = text().trimmed();
    // Typing over the whole text starts a new number, so C itself picks the base.
    const bool replacesAll = hasSelectedText() && selectedText().size() == text().size();
    const QChar modeChar = (!t.isEmpty() && !replacesAll) ? t.at(0) : C;
    FInpNumMd = FPrefix ? modeOfPrefix(modeChar) : FNumMode;

    // Lets through the blank and control characters such as backspace, which also arrive as key
    // text.
    if (C.unicode() < 33)
        return true;
    if (C.unicode() > 255)
        return false;
    switch (FInpNumMd) {
    case nmHex:
        return C == QLatin1Char('$') || inRange(C, '0', '9') || inRange(C, 'A', 'F') || inRange(C, 'a', 'f');
    case nmOctal:
        return C == QLatin1Char('%') || inRange(C, '0', '7');
    case nmBin:
        return C == QLatin1Char('!') || C == QLatin1Char('0') || C == QLatin1Char('1');
    case nmDecimal:
    case nmZeroDec:
        break;
    }
    return C == QLatin1Char('+') || C == QLatin1Char('-') || inRange(C, '0', '9');
}

qint64 TNumberEdit::Value()
{
    return GetValue();
}

// Reads the text as parts joined by underscores, each worth 256 times the one after it: 1_2 in
// decimal is 1 * 256 + 2 = 258. A part that cannot be read counts as 0, beeps and sets
// FConvertError, while the other parts keep their places. Callers that must tell a typed 0 from
// bad text need that flag.
qint64 TNumberEdit::GetValue()
{
    const QString t = text().trimmed();
    FConvertError = false;
    // A lone sign, or a lone prefix just typed, is a number not yet begun.
    if (t.isEmpty() || t == QLatin1String("+") || t == QLatin1String("-")
        || (FPrefix && t.size() == 1 && modeOfPrefix(t.at(0)) != nmDecimal))
        return 0;
    const TNumMode base = FPrefix ? modeOfPrefix(t.at(0)) : FInpNumMd;
    quint64 value = 0; // wraps instead of overflowing
    const QStringList parts = t.split(QLatin1Char('_'));
    for (const QString &part : parts) {
        qint64 n = 0;
        bool ok = false;
        switch (base) {
        case nmHex:
            ok = TryHexToInt(part, n);
            break;
        case nmOctal:
            ok = TryOctToInt(part, n);
            break;
        case nmBin:
            ok = TryBinToInt(part, n);
            break;
        case nmDecimal:
        case nmZeroDec:
            // A decimal part has to fit a signed 32-bit int; 3000000000 fails and is treated as
            // unreadable.
            n = RemoveBlanks(part).toInt(&ok);
            break;
        }
        if (!ok) {
            n = 0;
            ErrorBeep();
            FConvertError = true;
        }
        // A negative number in a single part survives the unsigned arithmetic: -5 is converted to
        // quint64 and back to -5 at the return.
        value = value * 256u + quint64(n);
    }
    return qint64(value);
}

QString TNumberEdit::formatPart(qint64 V, int Digits) const
{
    return NumModeStr(FNumMode, V, Digits, FGroupDigits, FPrefix);
}

QString TNumberEdit::FormatValue(qint64 V) const
{
    if (!FBytes) {
        int digits = FDigits;
        // Digits = 0 asks for the width that holds any number of FBits bits. For 16 bits that is 4
        // in hex, 6 in octal, 16 in binary and, as 16 * 0.301 = 4.8 is rounded up, 5 in
        // zero-decimal.
        if (FNumMode != nmDecimal && digits == 0) {
            switch (FNumMode) {
            case nmHex:
                digits = (FBits + 3) / 4;
                break;
            case nmOctal:
                digits = (FBits + 2) / 3;
                break;
            case nmBin:
                digits = FBits;
                break;
            default: // zero-decimal: the decimal digits of a Bits-bit number
                digits = int(std::ceil(FBits * std::log10(2.0)));
                break;
            }
        }
        return formatPart(V, digits);
    }
    static const int byteDigits[] = {3, 2, 3, 8, 3}; // in the order of TNumMode
    // Rounds up to whole bytes: 12 bits give 11 / 8 + 1 = 2.
    const int count = (FBits - 1) / 8 + 1;
    quint64 rest = quint64(V);
    QString result;
    // Takes the lowest byte first and puts each further one in front, so 258 with 16 bits yields
    // the parts 1 and 2. Bytes above FBits are dropped; -1 with 16 bits shows 255 twice.
    for (int i = 0; i < count; ++i) {
        const QString part = formatPart(qint64(rest & 255u), byteDigits[FNumMode]);
        result = i == 0 ? part : part + QLatin1Char('_') + result;
        rest >>= 8;
    }
    return result;
}

void TNumberEdit::SetValue(qint64 V)
{
    WriteValue(V);
}

void TNumberEdit::WriteValue(qint64 V)
{
    const bool changed = V != FValue;
    FValue = V;
    const QString t = FormatValue(V);
    setText(t); // caret to the end, no selection
    FReadText = t;
    // Must come after setText, which clears the modified flag.
    if (changed)
        setModified(true);
}

// Steps from FValue rather than from the text; keyReleaseEvent has already brought typed digits
// into it.
void TNumberEdit::IncrementValue(qint32 Delta)
{
    SetValue(FValue + Delta);
}

void TNumberEdit::keyReleaseEvent(QKeyEvent *Event)
{
    TCustomNumEdit::keyReleaseEvent(Event);
    // Cursor keys and the like leave the text alone, so an unreadable text does not beep again at
    // each of them.
    if (text() != FReadText) {
        FReadText = text();
        FValue = GetValue();
    }
}

void TNumberEdit::focusOutEvent(QFocusEvent *Event)
{
    TCustomNumEdit::focusOutEvent(Event);
    if (IsLeaving(Event))
        SetValue(GetValue()); // back in the standard form of NumMode
}

void TNumberEdit::SetBits(quint16 Value)
{
    // FormatValue derives digit and byte counts from FBits, so 0 is replaced by 32.
    FBits = Value == 0 ? 32 : Value;
    Reshow();
}

void TNumberEdit::SetDigits(quint16 Value)
{
    FDigits = Value;
    Reshow();
}

void TNumberEdit::SetGroupDigits(quint16 Value)
{
    FGroupDigits = Value;
    Reshow();
}

void TNumberEdit::SetPrefix(bool Value)
{
    FPrefix = Value;
    Reshow();
}

void TNumberEdit::SetBytes(bool Value)
{
    FBytes = Value;
    Reshow();
}

void TNumberEdit::SetNumMode(TNumMode Value)
{
    FNumMode = Value;
    // Without a prefix GetValue reads by FInpNumMd, which IsValidChar would otherwise update only
    // at the next typed character.
    FInpNumMd = Value;
    Reshow();
}

// ---------------------------------------------------------------- TRangeEdit

TRangeEdit::TRangeEdit(QWidget *Parent) : TNumberEdit(Parent)
{
    Reshow();
}

void TRangeEdit::SetValue(qint64 V)
{
    TNumberEdit::SetValue(FRange.Clamp(V));
}

bool TRangeEdit::CheckRange(qint64 V)
{
    FRangeError = !FRange.Contains(V);
    return !FRangeError;
}

// Min is not compared with Max here; the caller has to supply a consistent pair.
void TRangeEdit::SetMinValue(qint64 Value)
{
    FRange.Min = Value;
    Reshow();
}

void TRangeEdit::SetMaxValue(qint64 Value)
{
    FRange.Max = Value;
    Reshow();
}

QString TRangeEdit::RangeErrorMessage() const
{
    return EUserRangeError(qint32(FRange.Min), qint32(FRange.Max), FNumMode).Message();
}

// Calls the handler of TCustomNumEdit and bypasses that of TNumberEdit, which would rewrite the
// text before the range is checked. With a range of 1 to 10 and 20 typed, the text stays 20, the
// focus returns and the message appears; with FRangeCheck off, SetValue turns it into 10.
void TRangeEdit::focusOutEvent(QFocusEvent *Event)
{
    TCustomNumEdit::focusOutEvent(Event);
    if (!IsLeaving(Event))
        return;
    FValue = GetValue();
    if (FRangeCheck && !CheckRange(FValue)) {
        ErrorBeep();
        // The focus is taken back before the message opens, so the field is the one that regains
        // it when the box closes.
        KeepFocus();
        ShowUserError(RangeErrorMessage());
        return;
    }
    SetValue(FValue);
}

// ---------------------------------------------------------------- TFloatEdit

QString FloatConversionMessage(const QString &Text)
{
    return TFloatEdit::tr("'%1' ist kein gültiger Gleitkommawert").arg(Text);
}

TFloatEdit::TFloatEdit(QWidget *Parent) : TCustomNumEdit(Parent)
{
    WriteValue(0.0);
}

bool TFloatEdit::IsValidChar(QChar C)
{
    return C.unicode() < 33 || C == QLatin1Char('+') || C == QLatin1Char('-') || inRange(C, '0', '9')
           || C == QLatin1Char('E') || C == QLatin1Char('e') || C == EffectiveDecSep(QChar());
}

// An empty text or a lone sign yields the last number, so clearing the field and leaving it
// restores the old value. TNumberEdit reads the same texts as 0.
bool TFloatEdit::TryValue(double &X)
{
    const QString t = text().trimmed();
    if (t.isEmpty() || t == QLatin1String("+") || t == QLatin1String("-")) {
        X = FValue;
        return true;
    }
    return ReadFieldFloat(text(), FFloatFormat, FThSep, X);
}

// Throws EConvertError on unreadable text, whereas TNumberEdit::Value returns a number and sets a
// flag.
double TFloatEdit::Value()
{
    double x = 0.0;
    if (!TryValue(x))
        throw EConvertError(FloatConversionMessage(text()));
    return x;
}

QString TFloatEdit::FormatValue(double X) const
{
    const QString t = FormatFieldFloat(X, FFloatFormat, FDigits, FDecimal);
    return FThSep.isNull() ? t : InsertThousandSeparators(t, FThSep, false);
}

void TFloatEdit::SetValue(double X)
{
    WriteValue(X);
}

void TFloatEdit::WriteValue(double X)
{
    const bool changed = X != FValue;
    FValue = X;
    const QString t = FormatValue(X);
    setText(t);
    FReadText = t;
    if (changed)
        setModified(true);
}

// FMult scales the whole-number steps: with 0.1, a Delta of 1 takes 2.0 to 2.1.
void TFloatEdit::IncrementValue(qint32 Delta)
{
    SetValue(FValue + Delta * FMult);
}

void TFloatEdit::keyReleaseEvent(QKeyEvent *Event)
{
    TCustomNumEdit::keyReleaseEvent(Event);
    // Only a changed text is read: the key that closes the error box must not
    // bring the same message back.
    if (text() == FReadText)
        return;
    FReadText = text();
    double x = 0.0;
    if (TryValue(x))
        FValue = x;
    else
        ShowUserError(FloatConversionMessage(text()));
}

// Reads the text into FValue when the field is left. On failure FValue keeps its old number, and
// the result false tells the caller to leave the text as typed.
bool TFloatEdit::ReadForLeave()
{
    double x = 0.0;
    if (!TryValue(x)) {
        // Marks the bad text as already reported, so the key release that closes the message does
        // not make keyReleaseEvent show it again.
        FReadText = text();
        KeepFocus();
        ShowUserError(FloatConversionMessage(text()));
        return false;
    }
    FValue = x;
    return true;
}

void TFloatEdit::focusOutEvent(QFocusEvent *Event)
{
    TCustomNumEdit::focusOutEvent(Event);
    if (IsLeaving(Event) && ReadForLeave())
        SetValue(FValue);
}

void TFloatEdit::SetDigits(quint16 Value)
{
    FDigits = Value;
    Reshow();
}

void TFloatEdit::SetDecimal(quint16 Value)
{
    FDecimal = Value;
    Reshow();
}

void TFloatEdit::SetFloatFormat(TNumFloatFormat Value)
{
    FFloatFormat = Value;
    Reshow();
}

// A null QChar turns grouping off in FormatValue.
void TFloatEdit::SetThSeparator(QChar Value)
{
    FThSep = Value;
    Reshow();
}

// ---------------------------------------------------------------- TFloatRangeEdit

TFloatRangeEdit::TFloatRangeEdit(QWidget *Parent) : TFloatEdit(Parent)
{
    Reshow();
}

void TFloatRangeEdit::SetValue(double X)
{
    TFloatEdit::SetValue(FRange.Clamp(X));
}

// Keeps the outcome in FRangeError until the next check.
bool TFloatRangeEdit::CheckRange(double X)
{
    FRangeError = !FRange.Contains(X);
    return !FRangeError;
}

void TFloatRangeEdit::SetMinValue(double Value)
{
    FRange.Min = Value;
    Reshow();
}

void TFloatRangeEdit::SetMaxValue(double Value)
{
    FRange.Max = Value;
    Reshow();
}

// Uses the field's own format settings, so the limits look like numbers shown in the field.
QString TFloatRangeEdit::RangeText() const
{
    return FloatRangeText(FRange.Min, FRange.Max, FFloatFormat, FDigits, FDecimal);
}

void TFloatRangeEdit::focusOutEvent(QFocusEvent *Event)
{
    TCustomNumEdit::focusOutEvent(Event);
    // ReadForLeave has already shown its message when it returns false; going on would check and
    // rewrite the old FValue over the user's text.
    if (!IsLeaving(Event) || !ReadForLeave())
        return;
    if (FRangeCheck && !CheckRange(FValue)) {
        ErrorBeep();
        KeepFocus();
        ShowUserError(EUserFloatRangeError(FRange.Min, FRange.Max, FFloatFormat, FDigits, FDecimal).Message());
        return;
    }
    // Reached with a number outside the range only when FRangeCheck is off; SetValue then clamps
    // it, for example 1.5 to 1 in a range of 0 to 1.
    SetValue(FValue);
}

/*
 * Drives number fields for integers and floats, and the up/down buttons attached to them, and
 * compares what they show, what they read back and when they beep or report. Typed characters pass
 * a filter that refuses a wrong one with a beep; text set by the program skips typing and is
 * judged when it is read. Leaving a field rewrites its text in the field's own format, and a field
 * with a range or float text also checks it then, either keeping the focus with a message or
 * clamping. Feedback replaces both the message and the beep handler while it lives, and the window
 * tests create it after the window, so that set-up is not counted. Float texts depend on the
 * default locale, which has to be set before a field is filled.
 */
#include "controls/NumUpDown.h"
#include "controls/NumberEd.h"
#include "controls/UserErrors.h"

#include <QLocale>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "DecimalLocale.h"

namespace {

// Collects the messages and beeps the controls would give the user.
struct Feedback
{
    QStringList Messages;
    int Beeps = 0;
    TUserErrorHandler PreviousHandler;
    TBeepHandler PreviousBeep;
    Feedback()
    {
        // Both handlers capture this, so the object must not move while they are installed; the
        // destructor puts back the two it replaced.
        PreviousHandler = SetUserErrorHandler([this](const QString &m, const QPoint &) { Messages << m; });
        PreviousBeep = SetBeepHandler([this] { ++Beeps; });
    }
    ~Feedback()
    {
        SetUserErrorHandler(PreviousHandler);
        SetBeepHandler(PreviousBeep);
    }
};

// A shown, active window with the field under test and a second field to move
// the focus to.
template <class Edit> struct FieldWindow
{
    // Must come before the two fields, which take it as parent on construction and are deleted
    // with it.
    QWidget Window;
    Edit *Field = new Edit(&Window);
    QLineEdit *Other = new QLineEdit(&Window);
    FieldWindow()
    {
        Field->setObjectName(QStringLiteral("Field"));
        Field->setGeometry(20, 45, 76, 21);
        Other->setGeometry(20, 80, 76, 21);
        Window.resize(200, 120);
        Window.show();
        Window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
        // Done after the window has become active, so that each test starts inside the field and
        // leaving it is a real focus change.
        Field->setFocus(Qt::TabFocusReason);
    }
    // Sends the characters one by one, so that the filter judges each against the text typed so
    // far. The first accepted one replaces the selection; a refused one leaves the old text
    // standing.
    void typeOver(const QString &text)
    {
        Field->setFocus(Qt::TabFocusReason);
        Field->selectAll();
        // Key codes of letters are those of the capitals: "f" (102) is sent as Key_F (70), while
        // the text of the event keeps the small letter.
        for (const QChar c : text) {
            // QTest knows no keys beyond ASCII; the filter only sees the text.
            const Qt::Key key = c.unicode() < 128 ? Qt::Key(QChar(c).toUpper().unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Press, Field, key, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, Field, key, QString(c), Qt::NoModifier);
        }
    }
    // Uses the Tab key instead of setFocus(), so the field sees the key and the focus change as
    // with a user. Other is the next field in tab order.
    void leave() { QTest::keyClick(Field, Qt::Key_Tab); }
};

// Replaces every dot, so it suits texts where the dot can only be the decimal separator. It reads
// the default locale at the time of the call.
QString withDecSep(const char *text)
{
    return QString::fromLatin1(text).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

} // namespace

TEST(NumberEdit, ShowsTheValueInItsModeAndReadsItBack)
{
    struct Case
    {
        TNumMode Mode;
        quint16 Bits, Digits, Group;
        bool Bytes;
        qint64 Value;
        const char *Text;
    };
    // Without Digits, the width follows from Bits in the padded modes: 32 bits need 10 decimal or
    // 11 octal digits, 16 bits need 4 hexadecimal ones. With Bytes the value is split by 256: 4660
    // = 18 * 256 + 52 gives " 18_ 52", each byte padded to three places.
    const Case cases[] = {
        {nmDecimal, 32, 0, 0, false, 0, "0"},
        {nmDecimal, 32, 0, 0, false, -7, "-7"},
        {nmDecimal, 32, 5, 0, false, 42, "   42"},
        {nmDecimal, 32, 0, 3, false, 1234567, "1 234 567"},
        {nmZeroDec, 32, 0, 0, false, 42, "0000000042"},
        {nmHex, 16, 0, 0, false, 255, "$00FF"},
        {nmHex, 16, 0, 0, true, 255, "$00_$FF"},
        {nmHex, 32, 0, 0, false, 0x1F, "$0000001F"},
        {nmOctal, 32, 0, 0, false, 8, "%00000000010"},
        {nmBin, 8, 0, 4, false, 5, "!0000 0101"},
        {nmDecimal, 16, 0, 0, true, 4660, " 18_ 52"},
        {nmBin, 16, 0, 0, true, 0x0102, "!00000001_!00000010"},
    };
    Feedback feedback;
    for (const Case &c : cases) {
        TNumberEdit edit;
        edit.SetNumMode(c.Mode);
        edit.SetBits(c.Bits);
        edit.SetDigits(c.Digits);
        edit.SetGroupDigits(c.Group);
        edit.SetBytes(c.Bytes);
        // Written last, when all format settings are in place.
        edit.SetValue(c.Value);
        EXPECT_EQ(edit.text(), QLatin1String(c.Text)) << c.Text;
        // Padding, group spaces, prefixes and the "_" between bytes must all be understood on
        // reading, without a beep.
        EXPECT_EQ(edit.Value(), c.Value) << c.Text;
        EXPECT_FALSE(edit.CheckError()) << c.Text;
    }
    EXPECT_EQ(feedback.Beeps, 0);
}

TEST(NumberEdit, ReadsEveryTextWithoutFailing)
{
    struct Case
    {
        const char *Text;
        qint64 Value;
        int Beeps;
    };
    // A prefix in the text decides the base, whatever the mode: "%17" is 1 * 8 + 7 = 15. A lone
    // sign or nothing reads as 0 without complaint. In "$1_zz" the unreadable low byte counts as 0
    // and the high byte still gives 1 * 256 = 256, with a beep.
    const Case cases[] = {
        {"", 0, 0},
        {"-", 0, 0},
        {"  + ", 0, 0},
        {"$1F", 31, 0},
        {"%17", 15, 0},
        {"!101", 5, 0},
        {"$00_$FF", 255, 0},
        {"1 000", 1000, 0},
        {"99999999999", 0, 1}, // beyond 32 bits
        {"12x", 0, 1},
        {"$1_zz", 256, 1},
    };
    for (const Case &c : cases) {
        Feedback feedback;
        TNumberEdit edit;
        edit.setText(QLatin1String(c.Text));
        EXPECT_EQ(edit.Value(), c.Value) << c.Text;
        EXPECT_EQ(feedback.Beeps, c.Beeps) << c.Text;
        EXPECT_EQ(edit.CheckError(), c.Beeps > 0) << c.Text;
    }
}

TEST(NumberEdit, TypedCharactersPassTheFilterOfTheBeingTypedBase)
{
    struct Case
    {
        TNumMode Mode;
        bool Prefix;
        const char *Typed;
        const char *Shown; // text after typing over the whole field
        int Beeps;
    };
    // The permitted digits follow from the prefix already typed: after "$" the F passes, without
    // it F is refused and "1" stays. In the hex field with Prefix, both A and B are refused
    // because neither is "$", so the old text remains and two beeps are counted.
    const Case cases[] = {
        {nmDecimal, true, "$1F", "$1F", 0},
        {nmDecimal, true, "1F", "1", 1},
        {nmDecimal, true, "-12", "-12", 0},
        {nmDecimal, true, "%78", "%7", 1},
        {nmDecimal, true, "!102", "!10", 1},
        {nmHex, true, "AB", "$00000000", 2}, // with Prefix a hex value starts with "$"
        {nmHex, false, "aB9", "aB9", 0},
        {nmBin, false, "1021", "101", 1},
        {nmDecimal, true, "1\xe4", "1", 1},
        {nmDecimal, true, "$", "$", 0},     // a lone prefix reads as empty, like a lone sign
    };
    for (const Case &c : cases) {
        FieldWindow<TNumberEdit> w;
        w.Field->SetNumMode(c.Mode);
        w.Field->SetPrefix(c.Prefix);
        Feedback feedback;
        // Latin-1 turns the byte 0xe4 into a single character, which the filter refuses with one
        // beep.
        w.typeOver(QString::fromLatin1(c.Typed));
        EXPECT_EQ(w.Field->text(), QLatin1String(c.Shown)) << c.Typed;
        EXPECT_EQ(feedback.Beeps, c.Beeps) << c.Typed;
    }
}

TEST(NumberEdit, AHexValueTypedIntoADecimalFieldIsShownInDecimalAfterLeaving)
{
    FieldWindow<TNumberEdit> w;
    w.Field->SetValue(5);
    w.typeOver(QStringLiteral("$"));
    // Not typeOver(), which would select the "$" and replace it; these characters have to follow
    // it.
    QTest::keyClicks(w.Field, QStringLiteral("1F"));
    // The value is already read as hexadecimal while the text is still "$1F": 1 * 16 + 15.
    EXPECT_EQ(w.Field->Value(), 31);
    w.leave();
    EXPECT_EQ(w.Field->text(), QStringLiteral("31"));
    EXPECT_TRUE(w.Other->hasFocus());
}

TEST(NumberEdit, OverflowingDecimalBeepsAndReadsZero)
{
    FieldWindow<TNumberEdit> w;
    Feedback feedback;
    w.typeOver(QStringLiteral("99999999999"));
    // A lower bound, as the exact number of beeps during typing is not part of what is tested.
    EXPECT_GE(feedback.Beeps, 1);
    EXPECT_EQ(w.Field->Value(), 0);
    EXPECT_TRUE(w.Field->CheckError());
    w.leave();
    // Leaving replaces the unreadable number with the 0 it was read as.
    EXPECT_EQ(w.Field->text(), QStringLiteral("0"));
}

TEST(RangeEdit, ClampsWrittenValuesUnlessTheRangeIsEmpty)
{
    struct Case
    {
        qint64 Min, Max, Written, Shown;
    };
    // Equal bounds of 0 and 0 mean that there is no range, so 12345 passes unchanged. The other
    // cases move to the nearer bound, for example -9 to -5.
    const Case cases[] = {
        {1, 25, 40, 25}, {1, 25, 0, 1}, {1, 25, 7, 7}, {0, 0, 12345, 12345}, {-5, 5, -9, -5},
    };
    for (const Case &c : cases) {
        TRangeEdit edit;
        edit.SetMinValue(c.Min);
        edit.SetMaxValue(c.Max);
        edit.SetValue(c.Written);
        EXPECT_EQ(edit.text(), QString::number(c.Shown)) << c.Written;
    }
    // A new range clamps the shown value at once.
    TRangeEdit edit;
    // Accepted as it stands because no range is set yet; the upper bound of 50 then cuts it down
    // without another SetValue().
    edit.SetValue(80);
    edit.SetMaxValue(50);
    EXPECT_EQ(edit.text(), QStringLiteral("50"));
}

TEST(RangeEdit, RangeErrorTextsNameTheRangeInTheFieldsBase)
{
    struct Case
    {
        qint32 Min, Max;
        TNumMode Mode;
        const char *Message;
    };
    // Bounds carry the prefix of the base but no padding: 255 is "$FF", 8 is "%10" and 3 is "!11".
    // nmZeroDec also shows them as plain decimals.
    const Case cases[] = {
        {1, 25, nmDecimal, "Fehler bei Bereichsprüfung (1 .. 25)"},
        {-1, 5, nmZeroDec, "Fehler bei Bereichsprüfung (-1 .. 5)"},
        {0, 255, nmHex, "Fehler bei Bereichsprüfung ($0 .. $FF)"},
        {0, 8, nmOctal, "Fehler bei Bereichsprüfung (%0 .. %10)"},
        {1, 3, nmBin, "Fehler bei Bereichsprüfung (!1 .. !11)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EUserRangeError(c.Min, c.Max, c.Mode).Message(), QString::fromUtf8(c.Message));
}

TEST(RangeEdit, LeavingWithAValueOutsideTheRangeKeepsTheFocusAndReports)
{
    FieldWindow<TRangeEdit> w;
    w.Field->SetMinValue(1);
    w.Field->SetMaxValue(25);
    Feedback feedback;
    // The filter lets 30 pass, since it looks at characters and not at the range; the bounds are
    // checked on leaving.
    w.typeOver(QStringLiteral("30"));
    w.leave();
    EXPECT_EQ(feedback.Messages, QStringList{QStringLiteral("Fehler bei Bereichsprüfung (1 .. 25)")});
    // One failed attempt to leave gives exactly one message and one beep, although the focus goes
    // back to the field.
    EXPECT_EQ(feedback.Beeps, 1);
    EXPECT_TRUE(w.Field->hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), w.Field);
    EXPECT_TRUE(w.Field->RangeError());
    EXPECT_EQ(w.Field->text(), QStringLiteral("30")); // nothing typed is lost

    // Switching to another window is not leaving the field.
    QWidget other;
    // The field still holds 30 here, so a check at this point would add a second message. Qt
    // reports the loss of focus to another window with its own reason, which lets it be told apart
    // from a move within the window.
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(feedback.Messages.size(), 1);
    other.hide();

    // A value in the range may leave.
    w.Window.activateWindow();
    // The first window must be active again, or the focus changes of the next step would not reach
    // the fields.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.Window));
    w.typeOver(QStringLiteral("12"));
    w.leave();
    EXPECT_EQ(feedback.Messages.size(), 1);
    EXPECT_TRUE(w.Other->hasFocus());
}

TEST(RangeEdit, WithoutRangeCheckLeavingClampsSilently)
{
    FieldWindow<TRangeEdit> w;
    w.Field->SetMinValue(1);
    w.Field->SetMaxValue(25);
    // Turns the message off but not the range: 30 becomes 25 and the focus is free to move on.
    w.Field->SetRangeCheck(false);
    Feedback feedback;
    w.typeOver(QStringLiteral("30"));
    w.leave();
    EXPECT_TRUE(feedback.Messages.isEmpty());
    EXPECT_EQ(w.Field->text(), QStringLiteral("25"));
    EXPECT_TRUE(w.Other->hasFocus());
}

TEST(RangeEdit, HexRangeMessageOnLeaving)
{
    FieldWindow<TRangeEdit> w;
    w.Field->SetNumMode(nmHex);
    w.Field->SetBits(8);
    // The lower bound is left at its default, which the message shows as "$0". The typed $1FF is
    // 511 and so lies above 255.
    w.Field->SetMaxValue(255);
    Feedback feedback;
    w.typeOver(QStringLiteral("$1FF"));
    w.leave();
    EXPECT_EQ(feedback.Messages, QStringList{QStringLiteral("Fehler bei Bereichsprüfung ($0 .. $FF)")});
}

TEST(FloatEdit, ShowsItsFormatsWithTheUsersDecimalSeparator)
{
    struct Case
    {
        TNumFloatFormat Format;
        quint16 Digits, Decimal;
        double Value;
        const char *Text; // '.' stands for the locale's separator
    };
    // ffFixed and ffPrefix keep trailing zeros up to Decimal, as in "21.0" and "4.70 k", whereas
    // ffNormalized drops them: 1500 is "1.5E3" and not "1.50E3".
    const Case cases[] = {
        {ffFixed, 5, 1, 29.6, "29.6"},
        {ffFixed, 5, 1, 21.0, "21.0"},
        {ffFixed, 10, 2, 0.0, "0.00"},
        {ffNormalized, 0, 2, 1500.0, "1.5E3"},
        {ffPrefix, 3, 2, 4700.0, "4.70 k"},
    };
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        // Set before the field is created and before withDecSep() runs, so that both use the same
        // separator.
        QLocale::setDefault(locale);
        for (const Case &c : cases) {
            TFloatEdit edit;
            edit.SetFloatFormat(c.Format);
            edit.SetDigits(c.Digits);
            edit.SetDecimal(c.Decimal);
            edit.SetValue(c.Value);
            EXPECT_EQ(edit.text(), withDecSep(c.Text)) << c.Text;
            // The exponent and the unit prefix have to be read back too: "4.70 k" must give 4700
            // again.
            EXPECT_DOUBLE_EQ(edit.Value(), c.Value) << c.Text;
        }
    }
    // The default locale holds for the whole process, and later tests expect a dot.
    QLocale::setDefault(QLocale::c());
}

TEST(FloatEdit, ReadsItsOwnDisplayAndRefusesOtherText)
{
    struct Case
    {
        const char *Text;
        bool Readable;
        double Value;
    };
    const Case cases[] = {
        {"", true, 7.5},  // empty, a space or a lone sign keep the stored value
        {" ", true, 7.5},
        {"-", true, 7.5},
        {"1 234.5", true, 1234.5},
        {"-2e3", true, -2000.0},
        {"1e", false, 0.0},
        {"1.2.3", false, 0.0},
        {"1,5", false, 0.0}, // the C locale has no comma separator
    };
    QLocale::setDefault(QLocale::c());
    for (const Case &c : cases) {
        TFloatEdit edit;
        // The value that empty text, a space or a lone sign must fall back to; a different result
        // would show that the text had been read as 0.
        edit.SetValue(7.5);
        edit.setText(QLatin1String(c.Text));
        double value = 0.0;
        EXPECT_EQ(edit.TryValue(value), c.Readable) << c.Text;
        if (c.Readable) {
            EXPECT_DOUBLE_EQ(value, c.Value) << c.Text;
        } else {
            // Value() throws on the same texts for which TryValue() returns false. The failure
            // after the call is reached only if nothing was thrown.
            try {
                edit.Value();
                ADD_FAILURE() << c.Text;
            } catch (const EConvertError &e) {
                EXPECT_EQ(e.Message(), QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(c.Text));
            }
        }
    }
    // A thousands separator of the field's own display reads back.
    TFloatEdit edit;
    edit.SetThSeparator(QLatin1Char('\''));
    edit.SetValue(1234567.25);
    // The fraction .25 is exact in binary, so the value comes back without rounding.
    EXPECT_EQ(edit.text(), QStringLiteral("1'234'567.25"));
    EXPECT_DOUBLE_EQ(edit.Value(), 1234567.25);
}

// A fixture of its own gives the parameterized tests below their suite name; the macro that
// follows supplies its locales.
class FloatEditLocales : public DecimalLocaleTest
{};
INSTANTIATE_DECIMAL_LOCALES(FloatEditLocales);

TEST_P(FloatEditLocales, UnreadableTextIsReportedOnceAndKeepsTheFocus)
{
    FieldWindow<TFloatEdit> w;
    Feedback feedback;
    // The x is refused with a beep while the digits around it pass, so no message is due yet.
    w.typeOver(QStringLiteral("1x5"));
    EXPECT_EQ(w.Field->text(), QStringLiteral("15"));
    EXPECT_EQ(feedback.Beeps, 1);
    EXPECT_TRUE(feedback.Messages.isEmpty());

    // The filter must accept "1E" because an exponent may follow, but as a number it is
    // incomplete. The message comes while the focus is still in the field.
    w.typeOver(QStringLiteral("1E"));
    EXPECT_EQ(feedback.Messages, QStringList{QStringLiteral("'1E' ist kein gültiger Gleitkommawert")});
    // The key that closed the box does not bring the message back.
    QTest::keyClick(w.Field, Qt::Key_Return);
    EXPECT_EQ(feedback.Messages.size(), 1);

    // Leaving is a new attempt and reports again, which makes two messages in all.
    w.leave();
    EXPECT_EQ(feedback.Messages.size(), 2);
    EXPECT_TRUE(w.Field->hasFocus());
    EXPECT_EQ(w.Field->text(), QStringLiteral("1E"));

    EXPECT_EQ(w.Field->selectedText(), QStringLiteral("1E")); // ready to be typed over
    // End drops the selection and puts the caret behind the text. The 2 then completes it to
    // "1E2", which is 100, and the field may be left.
    QTest::keyClick(w.Field, Qt::Key_End);
    QTest::keyClicks(w.Field, QStringLiteral("2"));
    w.leave();
    EXPECT_EQ(w.Field->text(), Dec("100.00"));
    EXPECT_TRUE(w.Other->hasFocus());
}

TEST(FloatRangeEdit, BoundsCompareWithTolerance)
{
    TFloatRangeEdit edit;
    edit.SetMinValue(0.2);
    edit.SetMaxValue(16.0);
    struct Case
    {
        double Value;
        bool InRange;
    };
    // 1e-17 and 1e-15 are less than half the spacing of doubles at 0.2 and 16.0, so those two sums
    // round to the bound itself. 1e-14 moves about three steps above 16.0 and is out of range.
    const Case cases[] = {{0.2, true}, {0.2 - 1e-17, true}, {0.19, false}, {16.0, true}, {16.0 + 1e-15, true}, {16.0 + 1e-14, false}, {50, false}};
    for (const Case &c : cases)
        EXPECT_EQ(edit.CheckRange(c.Value), c.InRange) << c.Value;
    // Around zero doubles are far denser, so here the two values really differ and the tolerance
    // decides: it lies between 1e-17 and 1e-15.
    EXPECT_TRUE(TFloatRangeEdit::SameValue(0.0, 1e-17));
    EXPECT_FALSE(TFloatRangeEdit::SameValue(0.0, 1e-15));
}

class FloatRangeEditLocales : public DecimalLocaleTest
{};
INSTANTIATE_DECIMAL_LOCALES(FloatRangeEditLocales);

TEST_P(FloatRangeEditLocales, LeavingOutsideTheRange)
{
    for (bool rangeCheck : {true, false}) {
        FieldWindow<TFloatRangeEdit> w;
        w.Field->SetDigits(5);
        // One decimal place applies both to the bounds in the message and to the clamped text,
        // hence "16.0" in either case.
        w.Field->SetDecimal(1);
        w.Field->SetMinValue(0.2);
        w.Field->SetMaxValue(16.0);
        w.Field->SetRangeCheck(rangeCheck);
        Feedback feedback;
        w.typeOver(QStringLiteral("50"));
        w.leave();
        if (rangeCheck) {
            // With the check on, 50 is reported and stays in the field; with it off, the upper
            // bound replaces it and the focus moves on.
            EXPECT_EQ(feedback.Messages, QStringList{Dec("Fehler bei Bereichsprüfung (0.2 .. 16.0)")});
            EXPECT_TRUE(w.Field->hasFocus());
        } else {
            EXPECT_TRUE(feedback.Messages.isEmpty());
            EXPECT_EQ(w.Field->text(), Dec("16.0"));
            EXPECT_TRUE(w.Other->hasFocus());
        }
    }
}

namespace {

// Press and release take separate areas, so that a button let go over the other one can be played.
// The points are the centres, in the coordinates of the widget.
void clickArea(TNumUpDown &ud, const QRect &press, const QRect &release)
{
    QTest::mousePress(&ud, Qt::LeftButton, Qt::NoModifier, press.center());
    QTest::mouseRelease(&ud, Qt::LeftButton, Qt::NoModifier, release.center());
}

} // namespace

TEST(NumUpDown, SitsBesideItsEditAndRefusesASecondBinding)
{
    QWidget parent;
    auto *edit = new TRangeEdit(&parent);
    edit->setObjectName(QStringLiteral("reNum1"));
    edit->setGeometry(20, 45, 76, 21);
    auto *ud = new TNumUpDown(&parent);
    ud->setObjectName(QStringLiteral("udNum1"));
    EXPECT_EQ(ud->size(), QSize(16, 21));
    EXPECT_TRUE(ud->SetAssociate(edit));
    // The right edge of the edit is 20 + 76 = 96, and the height is taken from it. On the left
    // side the buttons start at 20 - 16 = 4.
    EXPECT_EQ(ud->geometry(), QRect(96, 45, 16, 21));
    ud->SetAlignButton(udLeft);
    EXPECT_EQ(ud->geometry(), QRect(4, 45, 16, 21));

    Feedback feedback;
    auto *second = new TNumUpDown(&parent);
    second->setObjectName(QStringLiteral("udNum2"));
    // An edit accepts one set of buttons. The refusal leaves the second without an edit, and the
    // message names both sides by their object names.
    EXPECT_FALSE(second->SetAssociate(edit));
    EXPECT_EQ(second->Associate(), nullptr);
    EXPECT_EQ(feedback.Messages, QStringList{QStringLiteral("reNum1 ist bereits mit udNum1 verknüpft")});

    // Created on the stack after the parent, so it is destroyed first and the parent does not try
    // to delete it.
    QLineEdit plain(&parent);
    TNumberEdit elsewhere; // another parent
    // An edit that is not a number field is not taken, and the earlier binding is lost as well.
    // The same holds for a number field with another parent.
    ud->SetAssociate(&plain);
    EXPECT_EQ(ud->Associate(), nullptr);
    ud->SetAssociate(&elsewhere);
    EXPECT_EQ(ud->Associate(), nullptr);
}

TEST(NumUpDown, StepsOnReleaseOverThePressedButtonAndStopsAtTheRangeEnd)
{
    QWidget parent;
    auto *edit = new TRangeEdit(&parent);
    edit->setGeometry(20, 45, 76, 21);
    edit->SetMinValue(1);
    edit->SetMaxValue(25);
    edit->SetValue(24);
    TNumUpDown ud(&parent);
    ud.SetAssociate(edit);
    int ups = 0, downs = 0;
    ud.SetOnUpClick([&] { ++ups; });
    ud.SetOnDownClick([&] { ++downs; });
    EXPECT_EQ(ud.UpRect(), QRect(0, 0, 16, 11));
    // The two areas share row 10 of the 21 rows: up covers 0 to 10 and down covers 10 to 20. The
    // adjustment by 3 used below starts at row 13, clear of the shared one.
    EXPECT_EQ(ud.DownRect(), QRect(0, 10, 16, 11));

    clickArea(ud, ud.UpRect(), ud.UpRect());
    clickArea(ud, ud.UpRect(), ud.UpRect()); // at 25 already
    EXPECT_EQ(edit->text(), QStringLiteral("25"));
    // The callback also runs for the click that could not raise the value above 25.
    EXPECT_EQ(ups, 2);
    clickArea(ud, ud.UpRect(), ud.DownRect().adjusted(0, 3, 0, 0)); // released elsewhere: no step
    EXPECT_EQ(edit->text(), QStringLiteral("25"));
    clickArea(ud, ud.DownRect().adjusted(0, 3, 0, 0), ud.DownRect().adjusted(0, 3, 0, 0));
    EXPECT_EQ(edit->text(), QStringLiteral("24"));
    EXPECT_EQ(downs, 1);
    // From 24 down to 1 takes 23 steps; the remaining 7 must leave the value at the lower bound.
    for (int i = 0; i < 30; ++i)
        ud.DownStep();
    EXPECT_EQ(edit->text(), QStringLiteral("1"));
}

class NumUpDownLocales : public DecimalLocaleTest
{};
INSTANTIATE_DECIMAL_LOCALES(NumUpDownLocales);

TEST_P(NumUpDownLocales, PlusAndMinusKeysStepAFloatFieldByTheMultiplier)
{
    QWidget parent;
    auto *edit = new TFloatEdit(&parent);
    edit->setGeometry(20, 45, 76, 21);
    edit->SetDecimal(1);
    // One step is 0.5: up from 1.0 gives 1.5, two steps down give 0.5, and one up returns to 1.0.
    edit->SetStepMultiplier(0.5);
    edit->SetValue(1.0);
    TNumUpDown ud(&parent);
    ud.SetAssociate(edit);
    clickArea(ud, ud.UpRect(), ud.UpRect());
    EXPECT_EQ(edit->text(), Dec("1.5"));
    // The keypad and the main keyboard send the same key with different modifiers, and both must
    // count.
    QTest::keyClick(&ud, Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClick(&ud, Qt::Key_Minus);
    EXPECT_EQ(edit->text(), Dec("0.5"));
    QTest::keyClick(&ud, Qt::Key_Plus);
    EXPECT_EQ(edit->text(), Dec("1.0"));
}

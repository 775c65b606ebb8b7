/*
 * Runs the number, size and two-value input dialogs modally and checks what they show, refuse and
 * hand back. Since the calls block, a test first queues its steps with onModal and then opens the
 * dialog; the steps run inside the dialog's event loop and end it with a button or key. Results
 * come back through reference arguments, which change on OK and stay as they were on Cancel.
 * Feedback replaces the process-wide error and beep handlers for the length of a test. Tests that
 * depend on the decimal point run under several locales.
 */
#include "controls/NumUpDown.h"
#include "controls/NumberEd.h"
#include "controls/UserErrors.h"
#include "dialogs/InpDFloat.h"
#include "dialogs/NumDlg.h"
#include "dialogs/Sizedlg.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "DecimalLocale.h"
#include <memory>

namespace {

// Collects what the fields would show the user instead of opening boxes.
struct Feedback
{
    // Messages and Positions grow together, so the same index in both belongs to one report.
    QStringList Messages;
    QList<QPoint> Positions;
    TUserErrorHandler PreviousHandler;
    TBeepHandler PreviousBeep;
    Feedback()
    {
        // The handler captures this, so it must not stay installed longer than the object lives;
        // the destructor puts the earlier handlers back.
        PreviousHandler = SetUserErrorHandler([this](const QString &m, const QPoint &p) {
            Messages << m;
            Positions << p;
        });
        PreviousBeep = SetBeepHandler([] {});
    }
    ~Feedback()
    {
        SetUserErrorHandler(PreviousHandler);
        SetBeepHandler(PreviousBeep);
    }
};

// Runs Action on the next modal dialog of type D once it is shown; a dialog that
// is still open afterwards is cancelled, so a failing test never hangs.
template <class D> void onModal(std::function<void(D &)> Action)
{
    // The function holds a shared pointer to itself, which keeps it alive between timer shots
    // after onModal has returned.
    auto poll = std::make_shared<std::function<void(int)>>();
    *poll = [Action, poll](int triesLeft) {
        // A modal window of another type gives null here and counts as not yet shown, so polling
        // goes on.
        auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget());
        // With 200 tries 10 ms apart, the wait ends after about two seconds with a test failure.
        if (!dialog) {
            if (triesLeft > 0)
                QTimer::singleShot(10, [poll, triesLeft] { (*poll)(triesLeft - 1); });
            else
                ADD_FAILURE() << "no dialog";
            return;
        }
        // Focus checks and key events depend on the window being active, so Action waits for that.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        Action(*dialog);
        if (dialog->isVisible())
            dialog->reject();
        *poll = nullptr; // ends the self-reference
    };
    // A zero timer fires once an event loop runs, here the one of the dialog opened next. onModal
    // therefore has to come before the blocking call.
    QTimer::singleShot(0, [poll] { (*poll)(200); });
}

// With the whole text selected, the first key replaces it and the rest append, as when a user tabs
// into the field and types.
void typeOver(QLineEdit *edit, const QString &text)
{
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Takes the decimal point from the default locale at the time of the call: "29.6" becomes "29,6"
// under German settings. Call it after the locale has been set.
QString withDecSep(const char *text)
{
    return QString::fromLatin1(text).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

const QString Title = QStringLiteral("Kartavo (Vers. 3.3.1)");

} // namespace

TEST(InputNumber, GridDialogOpensWithTheValueClampedIntoItsRange)
{
    struct Case
    {
        int Value;
        const char *Shown;
    };
    // The range passed below is 1 to 25: 40 opens as 25, 0 as 1, and 7 is left alone.
    for (const Case &c : {Case{40, "25"}, Case{0, "1"}, Case{7, "7"}}) {
        int value = c.Value;
        onModal<TInputNumber>([&](TInputNumber &d) {
            EXPECT_EQ(d.windowTitle(), Title);
            EXPECT_EQ(d.Descriptor1->text(), QStringLiteral("Raster in mm:"));
            EXPECT_EQ(d.reNum1->text(), QLatin1String(c.Shown));
            EXPECT_TRUE(d.reNum1->hasFocus());
            // The text is preselected so that typing replaces the value at once.
            EXPECT_EQ(d.reNum1->selectedText(), d.reNum1->text());
            // This call gives one description, so the second field, its buttons and its label stay
            // hidden.
            EXPECT_FALSE(d.reNum2->isVisible());
            EXPECT_FALSE(d.udNum2->isVisible());
            EXPECT_FALSE(d.Descriptor2->isVisible());
            // The form's frame at least, the up/down buttons right beside the field.
            EXPECT_GE(d.Rahmen->width(), 221);
            // QRect::right() is the last pixel inside the rectangle, so the buttons start one
            // further on, with no gap.
            EXPECT_EQ(d.udNum1->x(), d.reNum1->geometry().right() + 1);
            EXPECT_EQ(d.udNum1->y(), d.reNum1->y());
            EXPECT_EQ(d.udNum1->height(), d.reNum1->height());
            EXPECT_GT(d.reNum1->y(), d.Descriptor1->geometry().bottom());
            EXPECT_GT(d.OKBtn->y(), d.Rahmen->geometry().bottom());
            d.CancelBtn->click();
        });
        // Clamping affects the display alone: after Cancel the caller still has 40, although the
        // field showed 25.
        EXPECT_FALSE(InputInteger(Title, QStringLiteral("Raster in mm:"), 1, 25, 1, imFixed, value));
        EXPECT_EQ(value, c.Value);
    }
}

TEST(InputNumber, StepFollowsTheValueInTheAutomaticModes)
{
    struct Case
    {
        TIncrMode Mode;
        qint64 Value;
        qint32 Step;
    };
    // imDecAuto steps by half the largest power of ten that fits, but at least 1: 99 gives 5, 100
    // gives 50, 9999 gives 500. imBinAuto steps by the largest power of eight: 4095 gives 512,
    // 4096 gives 4096. Negative values step by 1 in both modes. imFixed returns the third
    // argument, 3 here, whatever the value.
    const Case cases[] = {
        {imDecAuto, 9, 1},    {imDecAuto, 10, 5},     {imDecAuto, 99, 5},    {imDecAuto, 100, 50},
        {imDecAuto, 9999, 500}, {imDecAuto, 10000, 5000}, {imDecAuto, -20, 1},
        {imBinAuto, 7, 1},    {imBinAuto, 8, 8},      {imBinAuto, 4095, 512}, {imBinAuto, 4096, 4096},
        {imBinAuto, -1, 1},   {imFixed, 10000, 3},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AutoIncrement(c.Mode, c.Value, 3), c.Step) << c.Mode << " " << c.Value;

    // In the dialog the step follows every change of the text.
    int value = 9999;
    onModal<TInputNumber>([&](TInputNumber &d) {
        EXPECT_EQ(d.udNum1->Increment(), 500);
        // Typing 10 over 9999 drops the step from 500 to 5, so one step up gives 15.
        typeOver(d.reNum1, QStringLiteral("10"));
        EXPECT_EQ(d.udNum1->Increment(), 5);
        d.udNum1->UpStep();
        EXPECT_EQ(d.reNum1->text(), QStringLiteral("15"));
        d.OKBtn->click();
    });
    EXPECT_TRUE(InputInteger(QPoint(100, 100), Title, QStringLiteral("Wert:"), 0, 100000, 1, imDecAuto, value));
    EXPECT_EQ(value, 15);
}

TEST(InputNumber, UpDownButtonsOfTheGridDialogStayInTheRange)
{
    int value = 20;
    onModal<TInputNumber>([&](TInputNumber &d) {
        // Five clicks take 20 to 25 and the other 25 must change nothing. Going down, 24 steps
        // reach 1 and the remaining six stay there. The last step up makes the result 2, which
        // differs from both limits and from the start.
        for (int i = 0; i < 30; ++i)
            QTest::mouseClick(d.udNum1, Qt::LeftButton, Qt::NoModifier, d.udNum1->UpRect().center());
        EXPECT_EQ(d.reNum1->text(), QStringLiteral("25"));
        for (int i = 0; i < 30; ++i)
            d.udNum1->DownStep();
        EXPECT_EQ(d.reNum1->text(), QStringLiteral("1"));
        d.udNum1->UpStep();
        d.OKBtn->click();
    });
    EXPECT_TRUE(InputInteger(Title, QStringLiteral("Raster in mm:"), 1, 25, 1, imFixed, value));
    EXPECT_EQ(value, 2);
}

TEST(InputNumber, OkWithAValueOutsideTheRangeKeepsTheDialogOpen)
{
    Feedback feedback;
    int value = 5;
    bool stayedOpen = false;
    onModal<TInputNumber>([&](TInputNumber &d) {
        typeOver(d.reNum1, QStringLiteral("30"));
        QTest::keyClick(d.reNum1, Qt::Key_Return); // OK without leaving the field
        // Recorded while the modal loop still runs, because Escape below closes the dialog. That
        // Escape is also why the call returns false.
        stayedOpen = d.isVisible();
        EXPECT_TRUE(d.reNum1->hasFocus());
        QTest::keyClick(d.reNum1, Qt::Key_Escape);
    });
    EXPECT_FALSE(InputInteger(Title, QStringLiteral("Raster in mm:"), 1, 25, 1, imFixed, value));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(value, 5);
    // The list is compared as a whole, so a second report for the same mistake would fail too.
    EXPECT_EQ(feedback.Messages, QStringList{QStringLiteral("Fehler bei Bereichsprüfung (1 .. 25)")});
}

TEST(InputNumber, TwoFieldsWhenASecondDescriptionIsGiven)
{
    TInputNumber dialog;
    // Execute takes no limits, so the upper bound is set on the field beforehand to make room for
    // 700 and 650.
    dialog.reNum2->SetMaxValue(1000);
    int a = 3, b = 700;
    onModal<TInputNumber>([&](TInputNumber &d) {
        EXPECT_TRUE(d.reNum2->isVisible());
        EXPECT_TRUE(d.udNum2->isVisible());
        EXPECT_EQ(d.Descriptor2->text(), QStringLiteral("Höhe:"));
        EXPECT_EQ(d.reNum2->text(), QStringLiteral("700"));
        typeOver(d.reNum2, QStringLiteral("650"));
        d.OKBtn->click();
    });
    EXPECT_TRUE(dialog.Execute(QPoint(-1, -1), Title, QStringLiteral("Breite:"), QStringLiteral("Höhe:"), a, b));
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 650);
}

TEST(SizeDialog, ShowsLengthAndWidthWithOneDecimal)
{
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        // Set before the dialog is built, so that its fields and withDecSep agree on the decimal
        // point.
        QLocale::setDefault(locale);
        TSizeDialog dialog;
        // The first member is the width and the second the length, while the dialog puts the focus
        // on the length. HeightEdit therefore shows 29.6 and WidthEdit 21.0.
        TFPoint size{21.0, 29.6};
        onModal<TSizeDialog>([&](TSizeDialog &d) {
            EXPECT_EQ(d.windowTitle(), Title);
            EXPECT_EQ(d.GroupBox->title(), QStringLiteral("Papiergröße"));
            EXPECT_EQ(d.Label1->text(), QStringLiteral("Länge:"));
            EXPECT_EQ(d.HeightEdit->text(), withDecSep("29.6"));
            EXPECT_EQ(d.WidthEdit->text(), withDecSep("21.0"));
            EXPECT_TRUE(d.HeightEdit->hasFocus());
            d.OKBtn->click();
        });
        EXPECT_TRUE(dialog.Execute(Title, QStringLiteral("Papiergröße"), size));
        EXPECT_EQ(size, (TFPoint{21.0, 29.6}));

        // Typed values reach the caller only on OK.
        for (bool confirm : {false, true}) {
            onModal<TSizeDialog>([&](TSizeDialog &d) {
                typeOver(d.HeightEdit, withDecSep("42.5"));
                typeOver(d.WidthEdit, QStringLiteral("30"));
                (confirm ? d.OKBtn : d.CancelBtn)->click();
            });
            EXPECT_EQ(dialog.Execute(Title, QStringLiteral("Boxgröße"), size), confirm);
            EXPECT_EQ(size, confirm ? (TFPoint{30.0, 42.5}) : (TFPoint{21.0, 29.6}));
            size = TFPoint{21.0, 29.6};
        }
    }
    // The default locale is process-wide; without this, later tests would run with the German one.
    QLocale::setDefault(QLocale::c());
}

TEST(SizeDialog, AnUnreadableFieldKeepsTheDialogOpen)
{
    Feedback feedback;
    TSizeDialog dialog;
    TFPoint size{10.0, 10.0};
    onModal<TSizeDialog>([&](TSizeDialog &d) {
        // setText puts the half-typed exponent in directly, without key events. OK must then
        // refuse it and move the focus to this field; the second OK, with 12, goes through in the
        // same run.
        d.WidthEdit->setText(QStringLiteral("1e"));
        d.OKBtn->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.WidthEdit->hasFocus());
        d.WidthEdit->setText(QStringLiteral("12"));
        d.OKBtn->click();
    });
    EXPECT_TRUE(dialog.Execute(Title, QStringLiteral("Boxgröße"), size));
    EXPECT_EQ(size, (TFPoint{12.0, 10.0}));
    EXPECT_EQ(feedback.Messages, QStringList{QStringLiteral("'1e' ist kein gültiger Gleitkommawert")});
}

namespace {

// The footnote position dialog for a sheet of W x H cm as shown.
bool footnoteDialog(double W, double H, double &X, double &Y)
{
    // The limits leave 5 cm free at the right and 0.5 cm at the top. For 21.0 x 29.6 that is 0.2
    // to 16.0 across and 0.2 to 29.1 up.
    return InputTwoFloats(QPoint(50, 50), QStringLiteral("Position der Fußnote"), QStringLiteral("Abstand von links:"),
                          QStringLiteral("cm"), QStringLiteral("Abstand von unten:"), QStringLiteral("cm"),
                          QStringLiteral("Abbrechen"), ffFixed, 5, 1, 5, 1, 0.2, W - 5, 0.2, H - 0.5, X, Y);
}

} // namespace

// A fixture of its own, because googletest does not allow plain TEST cases such as those of
// InputTwoFloats below in the same suite as TEST_P.
class InputTwoFloatsLocales : public DecimalLocaleTest
{};
INSTANTIATE_DECIMAL_LOCALES(InputTwoFloatsLocales);

TEST_P(InputTwoFloatsLocales, FootnoteRangesFollowTheSheetAsShown)
{
    struct Case
    {
        double W, H;
        const char *Range1;
        const char *Range2;
    };
    const Case cases[] = {
        {21.0, 29.6, "0.2 .. 16.0", "0.2 .. 29.1"}, // A4 portrait
        {29.6, 21.0, "0.2 .. 24.6", "0.2 .. 20.5"}, // A4 landscape
    };
    for (const Case &c : cases) {
        double x = 2.0, y = 0.5;
        onModal<TInputDFloatDialog>([&](TInputDFloatDialog &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Position der Fußnote"));
            EXPECT_EQ(d.Desc1Label->text(), QStringLiteral("Abstand von links:"));
            EXPECT_EQ(d.Unit2Label->text(), QStringLiteral("cm"));
            // The range text uses the locale's decimal point as well, hence Dec around the
            // expected strings.
            EXPECT_EQ(d.Float1Edit->RangeText(), Dec(c.Range1));
            EXPECT_EQ(d.Float2Edit->RangeText(), Dec(c.Range2));
            EXPECT_EQ(d.Float1Edit->text(), Dec("2.0"));
            EXPECT_EQ(d.Float2Edit->text(), Dec("0.5"));
            EXPECT_TRUE(d.Float1Edit->hasFocus());
            d.OKBtn->click();
        });
        EXPECT_TRUE(footnoteDialog(c.W, c.H, x, y));
        EXPECT_DOUBLE_EQ(x, 2.0);
        EXPECT_DOUBLE_EQ(y, 0.5);
    }
}

TEST_P(InputTwoFloatsLocales, AValueOutsideTheRangeIsClampedOnLeavingAndRefusedOnOk)
{
    Feedback feedback;
    double x = 2.0, y = 0.5;
    QPoint corner;
    onModal<TInputDFloatDialog>([&](TInputDFloatDialog &d) {
        typeOver(d.Float1Edit, QStringLiteral("50"));
        // Tab leaves the field, which pulls 50 back to 16.0 without a message.
        QTest::keyClick(d.Float1Edit, Qt::Key_Tab);
        EXPECT_EQ(d.Float1Edit->text(), Dec("16.0"));
        EXPECT_TRUE(feedback.Messages.isEmpty());

        typeOver(d.Float2Edit, QStringLiteral("50"));
        // Enter means OK while the field still has the focus, so the value is refused with a
        // message instead of being clamped.
        QTest::keyClick(d.Float2Edit, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        // The message is expected at the field's lower right corner in screen coordinates. It is
        // worked out here because the field has to be on screen for that.
        corner = d.Float2Edit->mapToGlobal(QPoint(d.Float2Edit->width(), d.Float2Edit->height()));
        typeOver(d.Float2Edit, QStringLiteral("3"));
        QTest::keyClick(d.Float2Edit, Qt::Key_Return);
    });
    EXPECT_TRUE(footnoteDialog(21.0, 29.6, x, y));
    EXPECT_DOUBLE_EQ(x, 16.0);
    EXPECT_DOUBLE_EQ(y, 3.0);
    EXPECT_EQ(feedback.Messages, QStringList{Dec("Fehler: Bereichsüberschreitung (0.2 .. 29.1)")});
    EXPECT_EQ(feedback.Positions, QList<QPoint>{corner});
}

TEST(InputTwoFloats, CancelChangesNothing)
{
    double x = 2.0, y = 0.5;
    onModal<TInputDFloatDialog>([&](TInputDFloatDialog &d) {
        EXPECT_EQ(d.CancelBtn->text(), QStringLiteral("Zurück"));
        typeOver(d.Float1Edit, QStringLiteral("7"));
        typeOver(d.Float2Edit, QStringLiteral("8"));
        d.CancelBtn->click();
    });
    // 7 and 8 lie within 0 to 10, so it is the cancel button, not a range check, that keeps them
    // from x and y.
    EXPECT_FALSE(InputTwoFloats(QPoint(-1, -1), QStringLiteral("T"), QStringLiteral("a"), QString(),
                                QStringLiteral("b"), QString(), QStringLiteral("Zurück"), ffFixed, 5, 1, 5, 1, 0, 10,
                                0, 10, x, y));
    EXPECT_DOUBLE_EQ(x, 2.0);
    EXPECT_DOUBLE_EQ(y, 0.5);
}

TEST(InputTwoFloats, LabelsAndFieldsKeepTheFormsArrangement)
{
    TInputDFloatDialog d;
    d.Desc1Label->setText(QStringLiteral("Abstand von links:"));
    d.Unit1Label->setText(QStringLiteral("cm"));
    d.Desc2Label->setText(QStringLiteral("Abstand von unten:"));
    d.Unit2Label->setText(QStringLiteral("cm"));
    // The texts are set before showing, so that the layout reckons with their widths; the geometry
    // is final after that.
    d.show();
    // geometry() is relative to the parent widget, so the comparisons assume that labels, fields
    // and buttons share one parent.
    const auto g = [](QWidget *w) { return w->geometry(); };
    // Each label above its field, the unit beside it, the second pair to the right.
    EXPECT_LT(g(d.Desc1Label).bottom(), g(d.Float1Edit).top());
    EXPECT_LT(g(d.Desc2Label).bottom(), g(d.Float2Edit).top());
    EXPECT_EQ(g(d.Desc1Label).left(), g(d.Float1Edit).left());
    EXPECT_EQ(g(d.Desc2Label).left(), g(d.Float2Edit).left());
    EXPECT_LT(g(d.Float1Edit).right(), g(d.Unit1Label).left());
    EXPECT_LT(g(d.Unit1Label).right(), g(d.Float2Edit).left());
    EXPECT_LT(g(d.Desc1Label).right(), g(d.Desc2Label).left());
    EXPECT_LT(g(d.Float2Edit).right(), g(d.Unit2Label).left());
    // The buttons below, OK left of the cancel button, which ends at the right.
    EXPECT_LT(g(d.Float1Edit).bottom(), g(d.OKBtn).top());
    EXPECT_LT(g(d.OKBtn).right(), g(d.CancelBtn).left());
    EXPECT_GE(g(d.Unit2Label).right(), g(d.CancelBtn).left());
    // The form's field width at least.
    EXPECT_GE(d.Float1Edit->width(), 96);
}

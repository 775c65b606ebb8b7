/*
 * Drives the PostScript font dialog through its own widgets, with simulated clicks and keystrokes.
 * A font goes in through Load or Execute, the user's actions change the dialog's copy, and the
 * outcome is read from Result or from the font handed to Execute. Because Execute returns after
 * the dialog has closed, the actions are handed to WhenShown beforehand and run while it is open.
 * Size entry gets the closest look: refused input must beep, restore the text and leave a usable
 * value.
 */
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "WhenShown.h"

#include "controls/DialogUtils.h"
#include "dialogs/PSFontDlg.h"

namespace {

// Colours are written 0xBBGGRR, so 0x0000FF is red, as the colour test below shows with
// QColor(255, 0, 0). In the style, 1 stands for italic and 2 for bold; 3 sets both.
TPSFont Font(uint16_t typ, uint16_t size, uint16_t style, uint32_t color)
{
    TPSFont f;
    f.PSFontTyp = typ;
    f.PSSize = size;
    f.PSStyle = style;
    f.PSColor = color;
    return f;
}

} // namespace

TEST(PSFontDialog, ConfirmedSelectionReplacesTheWholeFont)
{
    struct Case {
        const char *name;
        TPSFont in;
        std::function<void(TPSFontDialog *)> act;
        TPSFont out;
        QString psName;
    };
    // The types follow the expected names: 0 gives Times, 1 Helvetica, 2 Courier and 3 Symbol.
    const std::vector<Case> cases = {
        {"Courier bold italic", Font(1, 18, 0, 0),
         [](TPSFontDialog *d) {
             // The index in FontItems equals the resulting PSFontTyp. The two style clicks then
             // add 2 and 1, which makes the expected style 3.
             d->FontItems[2]->click();
             d->BoldCB->click();
             d->ItalCB->click();
         },
         Font(2, 18, 3, 0), "Courier-BoldOblique"},
        {"bold off leaves italic", Font(0, 12, 3, 0x0000FF), [](TPSFontDialog *d) { d->BoldCB->click(); },
         Font(0, 12, 1, 0x0000FF), "Times-Italic"},
        {"size 7 is not in the list but accepted", Font(1, 18, 2, 0),
         [](TPSFontDialog *d) {
             // With the text selected, the 7 replaces the 18 instead of being added to it.
             d->SizeCB->lineEdit()->selectAll();
             QTest::keyClicks(d->SizeCB->lineEdit(), "7");
         },
         Font(1, 7, 2, 0), "Helvetica-Bold"},
        {"size from the list", Font(3, 18, 0, 0), [](TPSFontDialog *d) { d->SizeCB->setCurrentText("72"); },
         Font(3, 72, 0, 0), "Symbol"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPSFontDialog dlg;
        // Execute writes its result into this variable, so each case works on a copy of its input.
        TPSFont font = c.in;
        WhenShown<TPSFontDialog>([&](TPSFontDialog *d) {
            c.act(d);
            QTest::keyClick(d, Qt::Key_Return);
        });
        ASSERT_TRUE(dlg.Execute(DefaultPos, font));
        EXPECT_EQ(font, c.out);
        EXPECT_EQ(PSFontName(font), c.psName);
    }
}

TEST(PSFontDialog, NonIntegerSizeBeepsAndRestores)
{
    TPSFontDialog dlg;
    dlg.Load(DefaultPos, Font(1, 18, 0, 0));
    // The spy is not cleared in between, so the counts below are running totals: 1, 2 and finally
    // 3.
    QSignalSpy beeps(&dlg, &TPSFontDialog::beeped);
    QLineEdit *edit = dlg.SizeCB->lineEdit();
    // The cursor goes behind the 18 with nothing selected, so the keystroke would make "18a". It
    // is refused and the previous text comes back.
    edit->end(false);
    QTest::keyClicks(edit, "a");
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_EQ(dlg.SizeCB->currentText(), "18");

    edit->selectAll();
    // The 1 replaces the selected text and is accepted; the refused letter then restores "1", not
    // the older 18.
    QTest::keyClicks(edit, "1a");
    EXPECT_EQ(beeps.count(), 2);
    EXPECT_EQ(dlg.SizeCB->currentText(), "1");
    EXPECT_EQ(dlg.Result().PSSize, 1);

    // A size below 1 point that came in (a damaged setting) is not shown or returned.
    dlg.Load(DefaultPos, Font(1, 0, 0, 0));
    EXPECT_EQ(dlg.SizeCB->currentText(), "1");
    EXPECT_EQ(dlg.Result().PSSize, 1);
    dlg.Load(DefaultPos, Font(1, 18, 0, 0));

    // A size that does not fit 16 bits would come back as another size.
    edit->selectAll();
    // The digits are judged one by one: 7, 70, 700 and 7000 fit, but 70000 exceeds 65535, so the
    // last zero is refused with a beep. Cut to 16 bits it would have become 4464.
    QTest::keyClicks(edit, "70000");
    EXPECT_EQ(dlg.SizeCB->currentText(), "7000");
    EXPECT_EQ(dlg.Result().PSSize, 7000);
    // The third beep belongs to the last zero above; loading the damaged size 0 added none.
    EXPECT_EQ(beeps.count(), 3);
}

// Sizes typed into the focused field, the whole text selected first.
struct TTypedSize
{
    const char *Name;
    const char *Keys;
    uint16_t Size;  // what the dialog returns on Enter
    int Beeps;
};

// GoogleTest finds this overload through the argument's type and prints the case name in failure
// messages instead of raw bytes.
void PrintTo(const TTypedSize &c, std::ostream *os) { *os << c.Name; }

class TypedSizes : public ::testing::TestWithParam<TTypedSize>
{
};

TEST_P(TypedSizes, AreTakenAsTypedAndConfirmedWithEnter)
{
    const TTypedSize &c = GetParam();
    TPSFontDialog dlg;
    QSignalSpy beeps(&dlg, &TPSFontDialog::beeped);
    TPSFont font = Font(1, 18, 0, 0);
    WhenShown<TPSFontDialog>([&](TPSFontDialog *d) {
        // A widget reports focus while its window is the active one, so the dialog is activated
        // before the field is given focus.
        QApplication::setActiveWindow(d);
        QLineEdit *edit = d->SizeCB->lineEdit();
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.Keys));
        QTest::keyClick(edit, Qt::Key_Return);
        // Enter must have closed it; a dialog still open fails below instead of hanging.
        if (d->isVisible())
            d->reject();
    });
    ASSERT_TRUE(dlg.Execute(DefaultPos, font)) << "Enter did not confirm";
    // After a refused key the size is the last accepted one: "0" typed over the selected 18
    // returns 18, while "1a" returns 1.
    EXPECT_EQ(font.PSSize, c.Size);
    EXPECT_EQ(dlg.SizeCB->currentText(), QString::number(c.Size));
    EXPECT_EQ(beeps.count(), c.Beeps);
}

// The list holds 6, 8, 10, 12, 14, 18, 24, 36, 48, 60, 72, 96, 120: typing the
// first digit of an entry must not complete it.
const TTypedSize TypedSizeTable[] = {
    {"SevenIsNotSeventyTwo", "7", 7, 0},
    {"OneIsNotTen", "1", 1, 0},
    {"TwoIsNotTwentyFour", "2", 2, 0},
    {"NineIsNotNinetySix", "9", 9, 0},
    {"ListEntryTypedWhole", "36", 36, 0},
    {"ZeroIsRefused", "0", 18, 1},
    {"LetterAfterDigitIsRefused", "1a", 1, 1},
};

INSTANTIATE_TEST_SUITE_P(PSFontDialog, TypedSizes, ::testing::ValuesIn(TypedSizeTable),
                         [](const ::testing::TestParamInfo<TTypedSize> &info) { return std::string(info.param.Name); });

TEST(PSFontDialog, CancelKeepsTheCallersFontAfterAColourChange)
{
    TPSFontDialog dlg;
    TPSFont font = Font(0, 24, 1, 0x123456);
    const TPSFont before = font;
    // The colour dialog is modal too, so its action is registered inside the outer one, before the
    // click that opens it.
    WhenShown<TPSFontDialog>([](TPSFontDialog *d) {
        WhenShown<QColorDialog>([](QColorDialog *c) {
            c->setCurrentColor(QColor(255, 0, 0));
            c->accept();
        });
        d->ColorBtn->click();
        // The chosen colour reaches the dialog's own PSFont at once; the caller's font must stay
        // as it was until OK.
        EXPECT_EQ(d->PSFont.PSColor, 0x0000FFu);
        EXPECT_EQ(d->BitMap.toImage().pixelColor(30, 8), QColor(255, 0, 0));
        d->BoldCB->click();
        d->CancelBtn->click();
    });
    EXPECT_FALSE(dlg.Execute(DefaultPos, font));
    EXPECT_EQ(font, before);

    // Confirming takes the colour over; a cancelled colour dialog changes nothing.
    WhenShown<TPSFontDialog>([](TPSFontDialog *d) {
        WhenShown<QColorDialog>([](QColorDialog *c) {
            c->setCurrentColor(QColor(0, 0, 255));
            c->accept();
        });
        d->ColorBtn->click();
        // The second visit picks green but is rejected, so the blue from the first visit has to
        // survive until OK.
        WhenShown<QColorDialog>([](QColorDialog *c) {
            c->setCurrentColor(QColor(0, 255, 0));
            c->reject();
        });
        d->ColorBtn->click();
        d->OKBtn->click();
    });
    EXPECT_TRUE(dlg.Execute(DefaultPos, font));
    EXPECT_EQ(font.PSColor, 0xFF0000u);
    // Bold was clicked in the cancelled run; style 1 shows that nothing of it is carried into this
    // one.
    EXPECT_EQ(font.PSStyle, 1);
}

TEST(PSFontDialog, ColourGlyphAndPlacement)
{
    QPixmap pm;
    TPSFontDialog::DrawColorGlyph(pm, 76, 16, 0x00FF00);
    const QImage img = pm.toImage();
    EXPECT_EQ(img.size(), QSize(76, 16));
    EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(1, 1), QColor(Qt::white));
    // The white margin is two pixels wide, so the black frame runs from (2, 2) to (73, 13) in a 76
    // by 16 bitmap: 76 - 1 - 2 = 73 and 16 - 1 - 2 = 13.
    EXPECT_EQ(img.pixelColor(2, 2), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(73, 13), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(74, 14), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(37, 8), QColor(0, 255, 0));

    TPSFontDialog dlg;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    dlg.Load(QPoint(area.left() + 40, area.top() + 50), Font(1, 18, 0, 0));
    EXPECT_EQ(dlg.pos(), QPoint(area.left() + 40, area.top() + 50));
    dlg.Load(DefaultPos, Font(1, 18, 0, 0));
    dlg.show();
    // Two pixels of tolerance absorb the rounding when a frame is centred in the screen area.
    EXPECT_NEAR(dlg.frameGeometry().center().x(), area.center().x(), 2);
}

/*
 * Tests the question dialog that offers a row of buttons and an optional check box. Prepare lays
 * the window out without running it, which lets positions and sizes be measured; Execute runs it
 * modally and returns the choice as a number. That number is the button's index, plus 256 if the
 * box is checked, or -1 when the dialog is dismissed. The preselection uses the same coding, so an
 * earlier answer can be passed in again.
 */
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "WhenShown.h"

#include "dialogs/SelectDlg.h"

namespace {

// Turns a button's x position into a column from 0 to 2. Three buttons, two gaps of 5 and a right
// margin of 10 make 3 * BW + 20. With BW 105 the columns start at 0, 110 and 220 from X0, and the
// last one ends 10 pixels before the window's edge.
int Column(const TSelectDialog &dlg, const QPushButton *b, int BW)
{
    const int X0 = dlg.width() - (3 * BW + 20);
    const int step = BW + 5;
    EXPECT_EQ((b->x() - X0) % step, 0);
    return (b->x() - X0) / step;
}

} // namespace

TEST(SelectDialog, ButtonsFillRowsOfThreeWithTheClosingButtonLast)
{
    struct Case {
        QStringList buttons;
        // {column, row} of each given button, then of the closing button
        std::vector<std::pair<int, int>> places;
    };
    // The closing button ends the last row in column 2, and a row that is not full is pushed to
    // the right. Four given buttons make five in all, so "d" lands in column 1 of the second row.
    const std::vector<Case> cases = {
        {{"Endgültig", "In Papierkorb"}, {{0, 0}, {1, 0}, {2, 0}}},
        {{"a", "b", "c", "d"}, {{0, 0}, {1, 0}, {2, 0}, {1, 1}, {2, 1}}},
        {{"a", "b", "c"}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}}},
        {{}, {{2, 0}}},
    };
    for (const Case &c : cases) {
        TSelectDialog dlg;
        dlg.Prepare(DefaultPos, "Titel", "Eine Frage", mkConfirmation, 0, c.buttons, QString(), 0, -1,
                    QString());
        const int BW = TSelectDialog::Scaled(105, dlg.screen()->logicalDotsPerInch());
        ASSERT_EQ(dlg.Buttons.size(), int(c.places.size()));
        const int top0 = dlg.Buttons[0]->y();
        // The row step follows the button height in the ratio 30 to 26. Multiplying first keeps
        // the integer division from cutting the ratio to 1.
        const int rowStep = dlg.Buttons[0]->height() * 30 / 26;
        for (int i = 0; i < dlg.Buttons.size(); ++i) {
            SCOPED_TRACE(c.buttons.join(',').toStdString() + " button " + std::to_string(i));
            EXPECT_EQ(Column(dlg, dlg.Buttons[i], BW), c.places[i].first);
            EXPECT_EQ(dlg.Buttons[i]->y(), top0 + c.places[i].second * rowStep);
            EXPECT_EQ(dlg.Buttons[i]->width(), BW);
        }
        EXPECT_EQ(dlg.Buttons.last()->text(), "Abbrechen");
        EXPECT_TRUE(dlg.cbOption->isHidden());
        EXPECT_EQ(dlg.windowTitle(), "Titel");
        // The window ends one row step and 5 pixels below the last row.
        EXPECT_EQ(dlg.height(), dlg.Buttons.last()->y() + rowStep + 5);
        EXPECT_TRUE(dlg.Buttons.last()->x() + BW <= dlg.width());
    }
}

TEST(SelectDialog, ResultCarriesTheButtonAndTheCheckBox)
{
    struct Case {
        const char *name;
        int preSelection;
        std::function<void(TSelectDialog *)> act;
        int expected;
        int focused; // index in Buttons that had the focus on opening
    };
    const std::vector<Case> cases = {
        {"second button with box preset", 256 + 1, [](TSelectDialog *d) { d->Buttons[1]->click(); }, 257, 1},
        {"first button, box checked by the user", 0,
         [](TSelectDialog *d) {
             // The box adds 256 to index 0, so the first button returns 256.
             d->cbOption->setChecked(true);
             d->Buttons[0]->click();
         },
         256, 0},
        {"second button without box", 1, [](TSelectDialog *d) { d->Buttons[1]->click(); }, 1, 1},
        {"Esc with box checked", 256 + 1,
         [](TSelectDialog *d) { QTest::keyClick(d->focusWidget(), Qt::Key_Escape); }, -1, 1},
        {"closing button", -1, [](TSelectDialog *d) { d->Buttons[2]->click(); }, -1, 2},
        {"closing the window", 0, [](TSelectDialog *d) { d->close(); }, -1, 0},
        {"Enter on the preselected button", 1,
         [](TSelectDialog *d) { QTest::keyClick(d->focusWidget(), Qt::Key_Return); }, 1, 1},
        {"preselection beyond the buttons", 7, [](TSelectDialog *d) { d->reject(); }, -1, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TSelectDialog dlg;
        // indexOf gives -1 if the focus is on something other than a button, so -2 means that the
        // action did not run.
        int focused = -2;
        WhenShown<TSelectDialog>([&](TSelectDialog *d) {
            focused = int(d->Buttons.indexOf(qobject_cast<QPushButton *>(d->focusWidget())));
            // The sign is tested first because -1 has all its bits set and would otherwise look
            // like a checked box.
            EXPECT_EQ(d->cbOption->isChecked(), c.preSelection > 0 && (c.preSelection & 256));
            c.act(d);
        });
        const int result = dlg.Execute(DefaultPos, "Verzeichnis löschen", "Lösche \"x\"", mkConfirmation,
                                       fsBold, {"Endgültig", "In Papierkorb"}, "Immer so", 0, c.preSelection,
                                       QString());
        EXPECT_EQ(result, c.expected);
        // An index beyond the buttons, such as 7, falls back to the closing button, which is index
        // 2 here.
        EXPECT_EQ(focused, c.focused);
        // The buttons are gone once Execute returns, so they can be examined just while the dialog
        // is open.
        EXPECT_TRUE(dlg.Buttons.isEmpty());
    }
}

TEST(SelectDialog, BoldLongLineWidensTheDialog)
{
    TSelectDialog dlg;
    const QString shortLine = "kurz";
    dlg.Prepare(DefaultPos, "T", shortLine + "\r\n" + shortLine, mkWarning, fsBold, {"a"}, QString(), 0, 0,
                QString());
    const int dpi = dlg.screen()->logicalDotsPerInch();
    // Short text gives the minimum width: 70 plus three button widths of 105, which is 385 before
    // scaling.
    const int R = TSelectDialog::Scaled(70, dpi) + 3 * TSelectDialog::Scaled(105, dpi);
    EXPECT_EQ(dlg.width(), R);
    EXPECT_FALSE(dlg.imgIcon->isHidden());

    const QString longLine(80, QChar('W'));
    dlg.Prepare(DefaultPos, "T", shortLine + "\r\n" + longLine, mkCustom, fsBold, {"a"}, "Option", 0, 0,
                QString());
    // The text is measured in the dialog's own font and widened by a quarter, so 400 pixels count
    // as 500. Left and right margins of 50 and 10 are then added.
    const int TW = MaxLineWidth(longLine, QFontMetrics(dlg.font())) * 5 / 4;
    EXPECT_EQ(dlg.width(), TSelectDialog::Scaled(50, dpi) + TW + TSelectDialog::Scaled(10, dpi));
    // The line break in the message must yield two lines, so the label needs at least twice the
    // line spacing.
    EXPECT_GE(dlg.lbCaption->height(), 2 * QFontMetrics(dlg.lbCaption->font()).lineSpacing());
    EXPECT_TRUE(dlg.lbCaption->font().bold());
    EXPECT_TRUE(dlg.imgIcon->isHidden());
    EXPECT_FALSE(dlg.cbOption->isHidden());
    // The check box sits between the message and the buttons.
    EXPECT_GE(dlg.cbOption->y(), dlg.lbCaption->geometry().bottom());
    EXPECT_GE(dlg.Buttons[0]->y(), dlg.cbOption->geometry().bottom());
}

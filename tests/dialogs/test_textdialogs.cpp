/*
 * Drives the text entry dialog, the plot text dialog and the character table with key presses and
 * clicks and compares what their calls return. The calls that open a dialog are modal, so
 * WhenShown comes before them: its callback receives the open dialog, works on it and ends it by a
 * key, a button or reject(), after which the waiting call returns. Dialogs built directly in a
 * test are worked through their widgets, and a table opened from their button is served by a
 * callback in the same way.
 */
#include <QApplication>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "TypeText.h"
#include "WhenShown.h"

#include "controls/UserErrors.h"

#include "controls/DialogUtils.h"
#include "dialogs/CharTableDlg.h"
#include "dialogs/InpText.h"
#include "dialogs/PlotTextDlg.h"

namespace {

// The combo's arrow area as its style lays it out.
int ArrowWidth(QComboBox *combo)
{
    // initFrom fills in only what widgets have in common, such as rectangle, state and palette, so
    // that the combo is editable has to be set by hand before the style is asked.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo).width();
}

} // namespace

TEST(InputTextDialog, EscCancelsAndEnterConfirmsInTheField)
{
    struct Case {
        Qt::Key key;
        bool confirmed;
        QString text;
    };
    // All three rounds type an x behind _a4. Escape must leave the caller's _a4 although the field
    // held _a4x by then; Return and the keypad's Enter are separate key codes in Qt, and both hand
    // back _a4x.
    for (const Case &c : {Case{Qt::Key_Escape, false, "_a4"}, Case{Qt::Key_Return, true, "_a4x"},
                          Case{Qt::Key_Enter, true, "_a4x"}}) {
        QString text = "_a4";
        WhenShown<TInputTextDialog>([&](TInputTextDialog *d) {
            EXPECT_EQ(d->windowTitle(), "Suffix für Postscript-Datei");
            EXPECT_EQ(d->Descriptor->text(), "Suffix:");
            EXPECT_TRUE(d->CharTabBtn->isHidden());
            QLineEdit *edit = d->TextFeld->lineEdit();
            // Puts the cursor behind the last character with nothing selected. If the text were
            // selected, the x would replace it instead of being appended.
            edit->end(false);
            QTest::keyClicks(edit, "x");
            QTest::keyClick(edit, c.key);
        });
        EXPECT_EQ(InputText(DefaultPos, "Suffix für Postscript-Datei", "Suffix:", text, false), c.confirmed);
        EXPECT_EQ(text, c.text);
    }
}

TEST(InputTextDialog, LongTextWidensTheDialog)
{
    int shortWidth = 0, longWidth = 0;
    for (auto [text, width] : {std::pair<QString, int *>{"kurz", &shortWidth},
                               std::pair<QString, int *>{QString(50, QChar('M')), &longWidth}}) {
        QString t = text;
        // The init-capture turns the structured binding into an ordinary captured variable; C++17
        // does not let a lambda capture the binding itself.
        WhenShown<TInputTextDialog>([&, width = width](TInputTextDialog *d) {
            *width = d->width();
            // The whole text is visible in the field.
            EXPECT_GE(d->TextFeld->lineEdit()->width(), d->TextFeld->fontMetrics().horizontalAdvance(t));
            d->reject();
        });
        EXPECT_FALSE(InputText(DefaultPos, {}, "Text:", t, true));
    }
    EXPECT_EQ(shortWidth, TInputTextDialog::MinClientWidth);
    EXPECT_GT(longWidth, TInputTextDialog::MinClientWidth);
}

TEST(InputTextDialog, PlainFieldUntilTheListHasEntries)
{
    // The same dialog object is executed twice, because the entry that the first confirmation
    // leaves in its list is what the second round checks.
    TInputTextDialog dlg;
    QString text;
    WhenShown<TInputTextDialog>([](TInputTextDialog *d) {
        QApplication::setActiveWindow(d);
        EXPECT_EQ(d->TextFeld->count(), 0);
        EXPECT_EQ(ArrowWidth(d->TextFeld), 0);
        // The edit field fills the whole box: there is no button beside it.
        EXPECT_GE(d->TextFeld->lineEdit()->geometry().right(), d->TextFeld->width() - 6);
        // F4 and Alt+Down are the keys on which a QComboBox opens its popup; with an empty list
        // neither may bring it up.
        QTest::keyClick(d->TextFeld->lineEdit(), Qt::Key_F4);
        QTest::keyClick(d->TextFeld->lineEdit(), Qt::Key_Down, Qt::AltModifier);
        EXPECT_FALSE(d->TextFeld->view()->isVisible());
        QTest::keyClicks(d->TextFeld->lineEdit(), "eins");
        QTest::keyClick(d->TextFeld->lineEdit(), Qt::Key_Return);
    });
    ASSERT_TRUE(dlg.Execute(DefaultPos, "T", "L", false, QString(), text));
    EXPECT_EQ(text, "eins");

    WhenShown<TInputTextDialog>([](TInputTextDialog *d) {
        EXPECT_EQ(d->TextFeld->count(), 1);
        EXPECT_GT(ArrowWidth(d->TextFeld), 0);
        EXPECT_LT(d->TextFeld->lineEdit()->geometry().right(), d->TextFeld->width() - ArrowWidth(d->TextFeld));
        d->reject();
    });
    EXPECT_FALSE(dlg.Execute(DefaultPos, "T", "L", false, QString(), text));
}

TEST(InputTextDialog, ListKeepsFifteenEntriesNewestFirst)
{
    struct Case {
        QStringList list;
        bool sorted;
        QString typed;
        QStringList after;
    };
    QStringList fifteen;
    for (int i = 0; i < 15; ++i)
        fifteen << QString("e%1").arg(i);
    // The expected result of adding to a full list: neu goes to the front and the fourteen entries
    // e0 to e13 follow, so e14 is dropped and the length stays fifteen.
    QStringList pushed = fifteen.mid(0, 14);
    pushed.prepend("neu");
    // Unsorted lists take a new entry at the front, and a text already there moves up instead of
    // appearing twice: c typed into a, b, c gives c, a, b. Typing B moves the stored b, which
    // keeps its lower case. An empty text adds nothing. Sorted lists put the entry in its place,
    // so a goes before b and d behind c.
    const std::vector<Case> cases = {
        {{"a", "b", "c"}, false, "d", {"d", "a", "b", "c"}},
        {{"a", "b", "c"}, false, "c", {"c", "a", "b"}},
        // Letter case is ignored when the list is searched; the typed text is returned.
        {{"a", "b", "c"}, false, "B", {"b", "a", "c"}},
        {{"a", "b", "c"}, false, "", {"a", "b", "c"}},
        {fifteen, false, "neu", pushed},
        {{"b", "c"}, true, "a", {"a", "b", "c"}},
        {{"b", "c"}, true, "d", {"b", "c", "d"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QStringList list = c.list;
        QString text;
        WhenShown<TInputTextDialog>([&](TInputTextDialog *d) {
            EXPECT_EQ(d->TextFeld->count(), c.list.size());
            d->TextFeld->setEditText(c.typed);
            d->OKBtn->click();
        });
        EXPECT_TRUE(InputTextWithList(DefaultPos, "T", "L", text, c.sorted, &list, QString(), false));
        EXPECT_EQ(text, c.typed);
        EXPECT_EQ(list, c.after);
    }
    // Cancel leaves the caller's list alone.
    QStringList list = {"a"};
    QString text = "x";
    WhenShown<TInputTextDialog>([](TInputTextDialog *d) { d->CancelBtn->click(); });
    EXPECT_FALSE(InputTextWithList(DefaultPos, "T", "L", text, false, &list, QString(), false));
    EXPECT_EQ(list, QStringList{"a"});
    EXPECT_EQ(text, "x");
}

TEST(PlotTextDialog, RaiseAndLowerMarks)
{
    struct Case {
        QString text;
        int selStart, selLen, caret; // selLen 0: caret only
        bool raise;
        QString result;
    };
    // Without a selection the mark is inserted at the caret: x2 with the caret at 1 becomes x^2.
    // With a selection the mark goes before it and the opposite mark behind it: the 2 selected in
    // H2O and lowered gives H_2^O.
    const std::vector<Case> cases = {
        {"x2", 0, 0, 1, true, "x^2"},
        {"x2", 1, 1, 0, true, "x^2_"},
        {"H2O", 1, 1, 0, false, "H_2^O"},
        {"ab", 0, 0, 2, false, "ab_"},
        {"", 0, 0, 0, true, "^"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.result.toStdString());
        TPlotTextDialog dlg;
        dlg.TextFeld->setText(c.text);
        // Only one of the two is set, because setCursorPosition would drop a selection made before
        // it.
        if (c.selLen > 0)
            dlg.TextFeld->setSelection(c.selStart, c.selLen);
        else
            dlg.TextFeld->setCursorPosition(c.caret);
        (c.raise ? dlg.HochBtn : dlg.TiefBtn)->click();
        EXPECT_EQ(dlg.TextFeld->text(), c.result);
    }
}

TEST(PlotTextDialog, InputPlotTextShowsAndReturns)
{
    struct Case {
        bool hochTief, table, ok;
    };
    for (const Case &c : {Case{false, true, true}, Case{true, false, true}, Case{true, true, false}}) {
        QString text = "alt";
        WhenShown<TPlotTextDialog>([&](TPlotTextDialog *d) {
            EXPECT_EQ(d->windowTitle(), "Text ändern");
            EXPECT_EQ(d->Descriptor->text(), "Text:");
            // isVisible is true only while the window itself is shown, so these checks belong
            // inside the callback.
            EXPECT_EQ(d->HochBtn->isVisible(), c.hochTief);
            EXPECT_EQ(d->TiefBtn->isVisible(), c.hochTief);
            EXPECT_EQ(d->CharTabBtn->isVisible(), c.table);
            // family() gives the name that was asked for, not the font found for it, so this holds
            // without Courier New installed.
            EXPECT_EQ(d->TextFeld->font().family(), "Courier New");
            EXPECT_EQ(d->TextFeld->text(), "alt");
            d->TextFeld->setText("neu");
            QTest::keyClick(d->TextFeld, c.ok ? Qt::Key_Return : Qt::Key_Escape);
        });
        EXPECT_EQ(InputPlotText(DefaultPos, "Text ändern", "Text:", c.hochTief, text, "Courier New", c.table), c.ok);
        EXPECT_EQ(text, c.ok ? "neu" : "alt");
    }
}

TEST(TextDialogs, TextThatCannotPrintIsRefusedWhereItIsTyped)
{
    int beeps = 0;
    const TBeepHandler previous = SetBeepHandler([&beeps] { ++beeps; });
    // The arrow and the α are the two characters that must not arrive; the others outside ASCII,
    // such as the euro sign, are kept.
    const QString typed = QString::fromUtf8("m→€ „α“ – 5‰");
    const QString kept = QString::fromUtf8("m€ „“ – 5‰");

    QString text;
    WhenShown<TPlotTextDialog>([&](TPlotTextDialog *d) {
        TypeText(d->TextFeld, typed);
        EXPECT_EQ(d->TextFeld->text(), kept);
        QTest::keyClick(d->TextFeld, Qt::Key_Return);
    });
    ASSERT_TRUE(InputPlotText(DefaultPos, "Text einfügen", "Text:", false, text, QString(), true));
    EXPECT_EQ(text, kept);
    // One beep for each refused character. The counter is not reset, so the second dialog brings
    // it to 4.
    EXPECT_EQ(beeps, 2);

    text.clear();
    WhenShown<TInputTextDialog>([&](TInputTextDialog *d) {
        TypeText(d->TextFeld->lineEdit(), typed);
        EXPECT_EQ(d->TextFeld->currentText(), kept);
        QTest::keyClick(d->TextFeld->lineEdit(), Qt::Key_Return);
    });
    ASSERT_TRUE(InputText(DefaultPos, "Suffix für Postscript-Datei", "Suffix:", text, true));
    EXPECT_EQ(text, kept);
    EXPECT_EQ(beeps, 4);
    // The counting lambda refers to the local beeps, so it must not stay installed once this
    // function has returned.
    SetBeepHandler(previous);
}

TEST(CharTable, HexFieldDoubleClickAndResult)
{
    struct Case {
        const char *name;
        std::function<void(TCharTableDialog *)> act;
        int code;
    };
    const std::vector<Case> cases = {
        {"41 selects A", [](TCharTableDialog *d) {
             QTest::keyClicks(d->leValue, "41");
             EXPECT_EQ(d->CharGrid->currentItem()->text(), "A");
             d->OKBtn->click();
         }, 0x41},
        {"confirming without a move gives 0", [](TCharTableDialog *d) { d->OKBtn->click(); }, 0},
        {"a value above FF is ignored", [](TCharTableDialog *d) {
             QTest::keyClicks(d->leValue, "e9");
             QTest::keyClicks(d->leValue, "9");
             d->OKBtn->click();
         }, 0xE9},
        {"text that is not hexadecimal is ignored", [](TCharTableDialog *d) {
             QTest::keyClicks(d->leValue, "7e");
             d->leValue->setText("zz");
             QTest::keyClick(d->leValue, Qt::Key_Return);
         }, 0x7E},
        {"double click chooses", [](TCharTableDialog *d) {
             QTableWidgetItem *item = d->CharGrid->item(3, 1);
             const QRect r = d->CharGrid->visualItemRect(item);
             // The single click comes first because an item view takes a double click as such only
             // on the cell that was pressed before. Both go to the viewport, which receives the
             // view's mouse events and whose coordinates visualItemRect uses.
             QTest::mouseClick(d->CharGrid->viewport(), Qt::LeftButton, {}, r.center());
             QTest::mouseDClick(d->CharGrid->viewport(), Qt::LeftButton, {}, r.center());
         }, 0x31},
        {"cancel gives 0", [](TCharTableDialog *d) {
             QTest::keyClicks(d->leValue, "41");
             d->CancelBtn->click();
         }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WhenShown<TCharTableDialog>([&](TCharTableDialog *d) {
            EXPECT_EQ(d->GridFontName, "Times New Roman");
            EXPECT_EQ(d->CharGrid->horizontalHeaderItem(15)->text(), "0F");
            EXPECT_EQ(d->CharGrid->verticalHeaderItem(10)->text(), "0A");
            c.act(d);
        });
        EXPECT_EQ(SelectChar(DefaultPos, "Times New Roman"), c.code);
    }
    // The characters follow the single-byte code page of the print path.
    EXPECT_EQ(CharOfCode(0x41), QChar('A'));
    // E4 is the same number in Unicode, but 80 is the euro sign, U+20AC, so a code cannot simply
    // be taken as a Unicode value.
    EXPECT_EQ(CharOfCode(0xE4), QChar(0xE4));
    EXPECT_EQ(CharOfCode(0x80), QChar(0x20AC));
    EXPECT_TRUE(CharOfCode(0).isNull());
    // Positions the code page leaves unassigned hold no character to insert.
    for (int code : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_TRUE(CharOfCode(code).isNull()) << code;
}

TEST(CharTable, TabLeavesTheGridArrowsMoveWithinIt)
{
    WhenShown<TCharTableDialog>([](TCharTableDialog *d) {
        QApplication::setActiveWindow(d);
        d->CharGrid->setFocus();
        ASSERT_TRUE(d->CharGrid->hasFocus());
        QTest::keyClick(d->CharGrid, Qt::Key_Right);
        QTest::keyClick(d->CharGrid, Qt::Key_Down);
        EXPECT_EQ(d->CurrentCode(), 0x11);
        // A table widget by default uses Tab to step to the next cell. Here Tab has to leave the
        // grid and go round over the hex field, OK and Cancel.
        QTest::keyClick(d->CharGrid, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), d->leValue);
        QTest::keyClicks(QApplication::focusWidget(), "41");
        EXPECT_EQ(d->CurrentCode(), 0x41);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), d->OKBtn);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), d->CancelBtn);
        // Back to the grid, where the arrows go on from the chosen cell.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), d->CharGrid);
        // Typing 41 has moved the current cell, so one step right is 42, and Return in the grid
        // confirms it.
        QTest::keyClick(d->CharGrid, Qt::Key_Right);
        QTest::keyClick(d->CharGrid, Qt::Key_Return);
    });
    EXPECT_EQ(SelectChar(DefaultPos, QString()), 0x42);
}

TEST(CharTable, EditorsInsertTheChosenCharacter)
{
    // Plot text: the character replaces the selection.
    TPlotTextDialog plot;
    plot.TextFeld->setText("a?c");
    plot.TextFeld->setSelection(1, 1);
    // Must be set before the click, because the click opens the table and comes back only when it
    // is closed.
    WhenShown<TCharTableDialog>([](TCharTableDialog *d) {
        QTest::keyClicks(d->leValue, "E4");
        d->OKBtn->click();
    });
    plot.CharTabBtn->click();
    EXPECT_EQ(plot.TextFeld->text(), "aäc");

    // Text entry: the character goes to the end; 0 adds nothing.
    TInputTextDialog input;
    input.TextFeld->setEditText("ab");
    // The cursor stands at the front on purpose: the degree sign must still land at the end, with
    // the cursor behind it at 3.
    input.TextFeld->lineEdit()->setCursorPosition(0);
    WhenShown<TCharTableDialog>([](TCharTableDialog *d) {
        QTest::keyClicks(d->leValue, "B0");
        d->OKBtn->click();
    });
    input.CharTabBtn->click();
    EXPECT_EQ(input.TextFeld->currentText(), "ab°");
    EXPECT_EQ(input.TextFeld->lineEdit()->cursorPosition(), 3);
    WhenShown<TCharTableDialog>([](TCharTableDialog *d) { d->OKBtn->click(); });
    input.CharTabBtn->click();
    EXPECT_EQ(input.TextFeld->currentText(), "ab°");
}

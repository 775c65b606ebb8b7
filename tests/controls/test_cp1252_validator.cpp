/*
 * Types and pastes text into entry fields and checks that only characters of Windows-1252 remain,
 * where the caret ends and how often the beep sounds. One table of cases feeds two parameterised
 * tests, one for a line edit and one for an editable combo box, and both send their input through
 * Enter. The beep handler is global, so the fixture puts a counter in its place for each test and
 * restores the former one afterwards.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "TypeText.h"

#include "controls/Cp1252Validator.h"
#include "controls/UserErrors.h"

namespace {

struct TEntryCase
{
    const char *Name;
    const char *Start;   // UTF-8
    int SelStart, SelLen; // SelLen 0: the caret at SelStart
    const char *Typed;   // typed key by key, UTF-8
    const char *Pasted;  // then pasted with Ctrl+V, UTF-8
    const char *Result;
    // Counted in QString positions, so the euro sign is one although it takes three bytes in
    // UTF-8.
    int Caret;
    // One for each refused key or paste, not for each lost character: the paste that loses an
    // arrow and an emoji beeps once.
    int Beeps;
};

// GoogleTest finds this through the namespace of TEntryCase, so it has to stay beside the type.
void PrintTo(const TEntryCase &c, std::ostream *os) { *os << c.Name; }

class Cp1252Entry : public ::testing::TestWithParam<TEntryCase>
{
protected:
    // The handler captures this fixture, so it must be taken out again before the fixture is
    // destroyed.
    void SetUp() override { FPrevious = SetBeepHandler([this] { ++Beeps; }); }
    void TearDown() override { SetBeepHandler(FPrevious); }
    int Beeps = 0;

private:
    TBeepHandler FPrevious;
};

// Keys and paste as the user gives them, to a line edit and to a combo's field.
void Enter(QLineEdit *edit, const TEntryCase &c)
{
    // The text comes first, because setText drops the selection and moves the caret to the end.
    edit->setText(QString::fromUtf8(c.Start));
    if (c.SelLen > 0)
        edit->setSelection(c.SelStart, c.SelLen);
    else
        edit->setCursorPosition(c.SelStart);
    TypeText(edit, QString::fromUtf8(c.Typed));
    if (*c.Pasted) {
        QApplication::clipboard()->setText(QString::fromUtf8(c.Pasted));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }
}

TEST_P(Cp1252Entry, LineEditTakesOnlyWhatCanPrint)
{
    const TEntryCase &c = GetParam();
    QLineEdit edit;
    KeepToCp1252(&edit);
    edit.show();
    Enter(&edit, c);
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.Result));
    EXPECT_EQ(edit.cursorPosition(), c.Caret);
    EXPECT_EQ(Beeps, c.Beeps);
}

TEST_P(Cp1252Entry, ComboFieldTakesOnlyWhatCanPrint)
{
    const TEntryCase &c = GetParam();
    QComboBox combo;
    // A combo box has no line edit until it is editable, so this has to come before the field is
    // restricted or typed into.
    combo.setEditable(true);
    KeepToCp1252(&combo);
    combo.show();
    Enter(combo.lineEdit(), c);
    EXPECT_EQ(combo.currentText(), QString::fromUtf8(c.Result));
    EXPECT_EQ(Beeps, c.Beeps);
}

// In the last row the selected b is removed even though nothing of the paste can take its place:
// "abc" becomes "ac" with the caret at 1.
const TEntryCase EntryTable[] = {
    {"TypedEuroAndQuotes", "", 0, 0, "€ „Zitat“ – 5‰", "", "€ „Zitat“ – 5‰", 14, 0},
    {"TypedArrowIsRefused", "ab", 1, 0, "→", "", "ab", 1, 1},
    {"TypedAlphaBetweenLetters", "", 0, 0, "aαb", "", "ab", 2, 1},
    {"PastedTextLosesOnlyWhatCannotPrint", "ab", 2, 0, "", "x→y😀z", "abxyz", 5, 1},
    {"PastedTextThatFitsStaysWhole", "ab", 1, 0, "", "«ä»", "a«ä»b", 4, 0},
    {"PasteOverASelection", "abc", 1, 1, "", "β", "ac", 1, 1},
};

// The row names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cp1252, Cp1252Entry, ::testing::ValuesIn(EntryTable),
                         [](const ::testing::TestParamInfo<TEntryCase> &info) { return std::string(info.param.Name); });

TEST(Cp1252Validator, TextSetByTheProgramIsKeptToTheCodePageToo)
{
    // There is no fixture here to catch the beep, so an empty handler stands in; whether it is
    // called is not checked.
    const TBeepHandler previous = SetBeepHandler([] {});
    QLineEdit edit;
    KeepToCp1252(&edit);
    edit.setText(QString::fromUtf8("H→2O"));
    EXPECT_EQ(edit.text(), "H2O");
    SetBeepHandler(previous);
}

} // namespace

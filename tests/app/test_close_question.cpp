/*
 * Runs the close question once for each row of CloseTable and then compares the window, the sheet
 * in memory and the sheet file with what the row expects. The handler is given to TModalScript
 * beforehand, because close() does not return until the modal question is gone; it notes the text
 * and the buttons and then replies. A box moved from 1.5 to 2.5 cm tells the saved state from the
 * old one. A last test asks the same question before a new sheet.
 */
#include "test_cmd_support.h"
#include "util/IniFile.h"
#include <QTest>

// Closing the window with a changed sheet asks "Blatt speichern?": Ja saves,
// Nein discards, and everything that is no answer (Abbrechen, Esc, the box's
// own close button) keeps the window and the sheet as they were.

namespace {

enum class TReply { Yes, No, Cancel, Escape, CloseBox };

struct TCloseCase
{
    const char *Name;
    TReply Reply;
    bool Closes;
    bool Saved;
};

void PrintTo(const TCloseCase &c, std::ostream *os) { *os << c.Name; }

class CloseQuestion : public TFormTest, public ::testing::WithParamInterface<TCloseCase>
{
};

TEST_P(CloseQuestion, AnswerDecidesWhetherTheWindowGoes)
{
    const TCloseCase &c = GetParam();
    const QString sheet = Path(QStringLiteral("blatt.mzb"));
    AddBox(QStringLiteral("Titel"), btText, {1.5, 3.25}, {1, 1});
    ASSERT_EQ(Form->CurrentSheet().BName, sheet);
    // Moved by 1 cm since it was saved.
    Form->SelectAllItemClick();
    Form->NudgeSelection(1, 0, Qt::ShiftModifier, false);
    ASSERT_TRUE(Form->CurrentSheet().chg);

    QStringList buttons;
    QString question;
    TModalScript script;
    script.On<QMessageBox>([&](QMessageBox *box) {
        question = box->text();
        for (QAbstractButton *b : box->buttons())
            buttons << b->text();
        switch (c.Reply) {
        case TReply::Yes:
        case TReply::No:
        case TReply::Cancel: {
            // The button is found by its full text, including the & of the mnemonic.
            const QString text = c.Reply == TReply::Yes ? "&Ja" : c.Reply == TReply::No ? "&Nein" : "Abbrechen";
            for (QAbstractButton *b : box->buttons())
                if (b->text() == text)
                    b->click();
            break;
        }
        case TReply::Escape:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case TReply::CloseBox:
            box->close(); // what the window manager's close button sends
            break;
        }
    });
    EXPECT_EQ(Form->close(), c.Closes);
    EXPECT_TRUE(script.Done()) << "no question was asked";
    EXPECT_EQ(question, "Blatt speichern?");
    // Sorted, so that the order in which the message box lists its buttons does not matter.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"&Ja", "&Nein", "Abbrechen"}));

    EXPECT_EQ(Form->isVisible(), !c.Closes);
    // Read back from disk, not from the form: 2.5000 is there only after a save, while 1.5000 is
    // what AddBox left.
    EXPECT_EQ(TIniFile(sheet).ReadString("Frame01", "XOrigin", ""), c.Saved ? "2.5000" : "1.5000");
    if (!c.Closes) {
        ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 1);
        EXPECT_EQ(Form->CurrentSheet().EPSList.Boxes(0)->PSBoxName, "Titel");
        EXPECT_EQ(Form->CurrentSheet().EPSList.Boxes(0)->Orig.X, 2.5);
        EXPECT_EQ(Form->CurrentSheet().EPSList.Boxes(0)->Orig.Y, 3.25);
        EXPECT_TRUE(Form->CurrentSheet().chg);
        EXPECT_EQ(Form->CurrentSheet().BName, sheet);
    }
    EXPECT_EQ(TIniFile(sheet).ReadString("Frame01", "Name", ""), "Titel");
}

// The last two columns are Closes and Saved. Nein is the row that closes and yet leaves the file
// old; the three rows without an answer do neither.
const TCloseCase CloseTable[] = {
    {"Ja", TReply::Yes, true, true},
    {"Nein", TReply::No, true, false},
    {"Abbrechen", TReply::Cancel, false, false},
    {"Escape", TReply::Escape, false, false},
    {"CloseButtonOfTheQuestion", TReply::CloseBox, false, false},
};

INSTANTIATE_TEST_SUITE_P(Replies, CloseQuestion, ::testing::ValuesIn(CloseTable),
                         [](const ::testing::TestParamInfo<TCloseCase> &info) { return std::string(info.param.Name); });

// The other commands that replace the sheet keep it when the question is cancelled.
using SaveQuestion = TFormTest;

TEST_F(SaveQuestion, EscapeBeforeANewSheetKeepsTheSheet)
{
    AddBox(QStringLiteral("Titel"), btText, {2, 3}, {1, 1});
    MakeUnsavedChange();
    TModalScript script;
    script.On<QMessageBox>([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); });
    // As the question is cancelled, the box and the mark for unsaved changes must both survive.
    Run(&TMosaForm::ClearBtnClick, script);
    EXPECT_EQ(Form->CurrentSheet().EPSList.Count(), 1);
    EXPECT_TRUE(Form->CurrentSheet().chg);
}

} // namespace

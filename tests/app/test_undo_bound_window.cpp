// The window's undo items over a history longer than it keeps: the newest steps stay,
// the items name them and are enabled as before, and undoing all that is kept ends
// at the oldest kept state with the undo item off.
#include "test_cmd_support.h"
#include "app/SheetCommands.h"
#include <QTest>

namespace {

class UndoBoundWindow : public TFormTest
{
};

TEST_F(UndoBoundWindow, TheItemsFollowTheStepsKept)
{
    AddBox(QStringLiteral("Titel"), btText, TFPoint{3.0, 4.0}, TFPoint{});
    const int kept = THistoryLimit().Steps;
    const bool landscape = Form->CurrentSheet().QuerFormat;
    (landscape ? Form->HochItem : Form->QuerItem)->trigger(); // the oldest step, gone in the end
    ASSERT_NE(Form->CurrentSheet().QuerFormat, landscape);
    for (int i = 0; i < kept; ++i)
        Form->PrintFootItem->trigger();
    EXPECT_EQ(Form->UndoItem->text(), QStringLiteral("&Rückgängig: Fußnote"));
    EXPECT_TRUE(Form->UndoItem->isEnabled());
    EXPECT_FALSE(Form->RedoItem->isEnabled());
    EXPECT_TRUE(Form->CurrentSheet().chg);

    for (int i = 0; i < kept; ++i) {
        ASSERT_TRUE(Form->UndoItem->isEnabled()) << "after " << i << " undone";
        Form->UndoItem->trigger();
    }
    EXPECT_FALSE(Form->UndoItem->isEnabled());
    EXPECT_EQ(Form->UndoItem->text(), QStringLiteral("&Rückgängig"));
    EXPECT_EQ(Form->RedoItem->text(), QStringLiteral("&Wiederholen: Fußnote"));
    EXPECT_FALSE(Form->CurrentSheet().PrintFoot);
    EXPECT_NE(Form->CurrentSheet().QuerFormat, landscape) << "the orientation's step went";
    EXPECT_TRUE(Form->CurrentSheet().chg) << "the saved sheet lies beyond the oldest step";
}

} // namespace

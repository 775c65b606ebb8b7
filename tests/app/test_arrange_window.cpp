// The "Anordnen" menu in the window: each item on a selection of boxes of different
// sizes, its undo and redo, which items a selection enables, the context menu of a
// selection, Delete on a selection.
#include "test_cmd_support.h"
#include "app/SheetCommands.h"
#include "sheet/BoxGeometry.h"
#include "view/SheetView.h"
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <ostream>
#include <string>

namespace {

// The window's undo history, the object it keeps it in.
QUndoStack &History(TMosaForm &form) { return form.findChild<TSheetUndo *>()->Stack; }

// Matched against the text of the menu bar's actions, so the ampersand that marks the shortcut
// letter has to stand where the menu has it.
const QString Arrange = QStringLiteral("An&ordnen");

// Four boxes whose frames span 1 to 5, 6 to 7.5, 10 to 11 and 3 to 8 cm across, and 1 to 3, 3 to
// 5.5, 8 to 10 and 12 to 12.6 cm up. The expected positions in the tests below are worked out from
// these numbers, so moving or resizing a box here changes them.
class ArrangeWindow : public TFormTest
{
protected:
    // A4 landscape: a picture 4 x 2 cm at (1, 1); one 3 x 5 at half its size (1.5 x 2.5)
    // at (6, 3); one 2 x 1 turned a quarter (1 x 2) at (10, 8); one 5 x 0.6 at (3, 12).
    void SetUp() override
    {
        TFormTest::SetUp();
        // The four boxes share one file. Their sizes come from the last pair given to AddBox, so
        // the file's own 72 x 72 points play no part in the expected positions.
        const QString eps = WriteEps(QStringLiteral("bild.eps"), 0, 0, 72, 72);
        AddBox(eps, btBoundingBox, {1, 1}, {4, 2});
        // The scale tells the frame from the unscaled size: with right edges at 11 this box
        // belongs at 11 - 1.5 = 9.5, while a command that took the plain width of 3 would put it
        // at 8.
        AddBox(eps, btBoundingBox, {6, 3}, {3, 5}, [](TEPSBox &half) { half.XScale = half.YScale = 0.5; });
        // Turned, the box ends at 10 + 1 = 11, the rightmost edge of the four. Taken unturned it
        // would end at 12, and box 0 would be aligned to 8 instead of 7.
        AddBox(eps, btBoundingBox, {10, 8}, {2, 1}, [](TEPSBox &turned) { turned.Rotation = 90; });
        AddBox(eps, btBoundingBox, {3, 12}, {5, 0.6});
        Form->SheetView()->Invalidate();
    }
    TFPoint Low(int i) const { return FrameLow(*Form->CurrentSheet().EPSList.Boxes(i)); }
    // Looks at the four boxes whatever the selection was, so a box that was not selected is
    // checked for having stayed. The list must therefore hold four corners, in the order of the
    // boxes; a shorter one would be read past its end.
    void ExpectLows(const std::vector<TFPoint> &lows) const
    {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE("box " + std::to_string(i));
            EXPECT_NEAR(Low(i).X, lows[size_t(i)].X, 0.005);
            EXPECT_NEAR(Low(i).Y, lows[size_t(i)].Y, 0.005);
        }
    }
};

struct TItemCase
{
    // Ends up in the name of the test, so it must be unique in the table and made of letters and
    // digits.
    const char *name;
    const char *item;           // as the menu shows it
    std::vector<int> selection; // in the order of selecting
    std::vector<TFPoint> low;   // each frame's lower left corner afterwards
};

// googletest finds this by the argument's type and shows the name for a failed case; without it
// the output would be the raw bytes of the struct.
void PrintTo(const TItemCase &c, std::ostream *os) { *os << c.name; }

// The window fixture already is a test class, so the parameter comes in through WithParamInterface
// and not through TestWithParam, which would bring a second test base.
class ArrangeItem : public ArrangeWindow, public ::testing::WithParamInterface<TItemCase>
{
};

TEST_P(ArrangeItem, MovesTheSelectionAsOneStep)
{
    const TItemCase &c = GetParam();
    const std::vector<TFPoint> before{{1, 1}, {6, 3}, {10, 8}, {3, 12}};
    Form->SheetView()->SetSelection(c.selection);
    QAction *item = MenuBarItem(*Form, Arrange, QString::fromUtf8(c.item));
    ASSERT_TRUE(item);
    // Triggering a disabled action does nothing, which would otherwise show up further down as
    // wrong positions.
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    ExpectLows(c.low);
    // A copy, because remove() changes the string in place. "&Linke Kanten ausrichten" becomes
    // "Linke Kanten ausrichten" behind the undo item's own text.
    QString text = QString::fromUtf8(c.item);
    EXPECT_EQ(Form->UndoItem->text(), QStringLiteral("&Rückgängig: ") + text.remove(QLatin1Char('&')));
    EXPECT_TRUE(Form->CurrentSheet().chg);

    // One undo has to bring back the whole selection and the unchanged state with it. With a step
    // for each box, the other boxes would still be at their new places here.
    Form->UndoItem->trigger();
    ExpectLows(before);
    EXPECT_FALSE(Form->CurrentSheet().chg);
    Form->RedoItem->trigger();
    ExpectLows(c.low);
}

const std::vector<int> All{0, 1, 2, 3};

// Edges go to the outermost edge of the selection: top edges to 12.6, so box 1 gets 12.6 - 2.5 =
// 10.1. Centres go to the middle of its extent: across (1 + 11) / 2 = 6, so box 0 gets 6 - 2 = 4.
// Distributing makes equal gaps and leaves the outer boxes: up, 11.6 cm less 7.1 cm of boxes
// leaves three gaps of 1.5, so box 1 starts at 3 + 1.5 = 4.5.
INSTANTIATE_TEST_SUITE_P(
    Menu, ArrangeItem,
    ::testing::Values(
        TItemCase{"LeftEdges", "&Linke Kanten ausrichten", All, {{1, 1}, {1, 3}, {1, 8}, {1, 12}}},
        TItemCase{"RightEdges", "&Rechte Kanten ausrichten", All, {{7, 1}, {9.5, 3}, {10, 8}, {6, 12}}},
        TItemCase{"TopEdges", "&Obere Kanten ausrichten", All, {{1, 10.6}, {6, 10.1}, {10, 10.6}, {3, 12}}},
        TItemCase{"BottomEdges", "&Untere Kanten ausrichten", All, {{1, 1}, {6, 1}, {10, 1}, {3, 1}}},
        TItemCase{"HorizontalCentres", "Mitten &horizontal ausrichten", All,
                  {{4, 1}, {5.25, 3}, {5.5, 8}, {3.5, 12}}},
        TItemCase{"VerticalCentres", "Mitten &vertikal ausrichten", All, {{1, 5.8}, {6, 5.55}, {10, 5.8}, {3, 6.5}}},
        // One box: the paper (A4 landscape as the program has it, 29.6 x 21 cm).
        TItemCase{"OnTheSheetAcross", "Auf dem Blatt &horizontal zentrieren", {1},
                  {{1, 1}, {14.05, 3}, {10, 8}, {3, 12}}},
        TItemCase{"OnTheSheetUp", "Auf dem Blatt &vertikal zentrieren", {0}, {{1, 9.5}, {6, 3}, {10, 8}, {3, 12}}},
        TItemCase{"DistributeAcross", "Horizontal ver&teilen", {0, 1, 2}, {{1, 1}, {6.75, 3}, {10, 8}, {3, 12}}},
        TItemCase{"DistributeUp", "Vertikal verte&ilen", All, {{1, 1}, {6, 4.5}, {10, 8.5}, {3, 12}}}),
    [](const ::testing::TestParamInfo<TItemCase> &info) { return std::string(info.param.name); });

TEST_F(ArrangeWindow, OneAlignmentOnTheSheetIsBothItsItems)
{
    Form->SheetView()->SetSelection({1});
    MenuBarItem(*Form, Arrange, QStringLiteral("Auf dem Blatt &horizontal zentrieren"))->trigger();
    MenuBarItem(*Form, Arrange, QStringLiteral("Auf dem Blatt &vertikal zentrieren"))->trigger();
    // (29.6 - 1.5) / 2 across and (21 - 2.5) / 2 = 9.25 up: the second command keeps what the
    // first one set, and the two stay separate undo steps.
    EXPECT_NEAR(Low(1).X, 14.05, 0.005);
    EXPECT_NEAR(Low(1).Y, 9.25, 0.005);
    EXPECT_EQ(History(*Form).count(), 2);
}

TEST_F(ArrangeWindow, SameSizeFollowsTheFirstSelected)
{
    // Box 2 is named first although it has the highest index, so taking the lowest index as the
    // model would give a width of 4 and fail.
    Form->SheetView()->SetSelection({2, 0, 1});
    MenuBarItem(*Form, Arrange, QStringLiteral("Gleiche &Breite"))->trigger();
    EXPECT_NEAR(FrameSize(*Form->CurrentSheet().EPSList.Boxes(0)).X, 1.0, 0.005);
    // The height follows in proportion: 4 x 2 brought to a width of 1 is 0.5 high. The lower left
    // corners stay where they were.
    EXPECT_NEAR(FrameSize(*Form->CurrentSheet().EPSList.Boxes(0)).Y, 0.5, 0.005);
    EXPECT_NEAR(FrameSize(*Form->CurrentSheet().EPSList.Boxes(1)).X, 1.0, 0.005);
    ExpectLows({{1, 1}, {6, 3}, {10, 8}, {3, 12}});
    Form->UndoItem->trigger();
    EXPECT_NEAR(FrameSize(*Form->CurrentSheet().EPSList.Boxes(0)).X, 4.0, 0.005);

    Form->SheetView()->SetSelection({0, 1});
    MenuBarItem(*Form, Arrange, QStringLiteral("&Gleiche Höhe"))->trigger();
    EXPECT_NEAR(FrameSize(*Form->CurrentSheet().EPSList.Boxes(1)).Y, 2.0, 0.005);
    EXPECT_EQ(Form->UndoItem->text(), QStringLiteral("&Rückgängig: Gleiche Höhe"));
}

TEST_F(ArrangeWindow, ToFrontAndBackChangeThePrintOrderAndKeepTheSelection)
{
    // Copied by value, since after the move index 0 holds another box.
    const TEPSBox first = *Form->CurrentSheet().EPSList.Boxes(0);
    Form->SheetView()->SetSelection({0});
    MenuBarItem(*Form, Arrange, QStringLiteral("In den Vor&dergrund"))->trigger();
    // The end of the list is the front. The selection has to follow the box from index 0 to 3, or
    // the next command would act on the wrong one.
    EXPECT_EQ(*Form->CurrentSheet().EPSList.Boxes(3), first);
    EXPECT_EQ(Form->SheetView()->Selection().Indices(), (std::vector<int>{3}));
    MenuBarItem(*Form, Arrange, QStringLiteral("In den Hi&ntergrund"))->trigger();
    EXPECT_EQ(*Form->CurrentSheet().EPSList.Boxes(0), first);
    EXPECT_EQ(Form->SheetView()->Selection().Indices(), (std::vector<int>{0}));
    Form->UndoItem->trigger();
    EXPECT_EQ(*Form->CurrentSheet().EPSList.Boxes(3), first);
}

struct TEnableCase
{
    const char *name;
    std::vector<int> selection;
    // What needs at least one, two and three boxes; align also stands for bringing to the front,
    // copying and duplicating.
    bool align, sizeAlike, distribute;
    // With a single box the item aligns to the edge of the sheet and says so in its text.
    const char *leftText;
};

void PrintTo(const TEnableCase &c, std::ostream *os) { *os << c.name; }

class Enabled : public ArrangeWindow, public ::testing::WithParamInterface<TEnableCase>
{
};

TEST_P(Enabled, ByTheSizeOfTheSelection)
{
    const TEnableCase &c = GetParam();
    Form->SheetView()->SetSelection(c.selection);
    QMenu *menu = nullptr;
    for (QAction *top : Form->menuBar()->actions())
        if (top->text() == Arrange)
            menu = top->menu();
    ASSERT_TRUE(menu);
    const QList<QAction *> items = menu->actions();
    auto find = [&items](const QString &text) -> QAction * {
        for (QAction *a : items)
            if (a->text() == text)
                return a;
        return nullptr;
    };
    // Read right after SetSelection with the menu still closed, so texts and states must follow
    // the selection and cannot wait for the menu to open.
    QAction *left = find(QString::fromUtf8(c.leftText));
    ASSERT_TRUE(left) << c.leftText;
    EXPECT_EQ(left->isEnabled(), c.align);
    EXPECT_EQ(find(QStringLiteral("In den Vor&dergrund"))->isEnabled(), c.align);
    EXPECT_EQ(find(QStringLiteral("Gleiche &Breite"))->isEnabled(), c.sizeAlike);
    EXPECT_EQ(find(QStringLiteral("Horizontal ver&teilen"))->isEnabled(), c.distribute);
    EXPECT_EQ(MenuBarItem(*Form, QStringLiteral("&Bearbeiten"), QStringLiteral("Ko&pieren"))->isEnabled(), c.align);
    EXPECT_EQ(MenuBarItem(*Form, QStringLiteral("&Bearbeiten"), QStringLiteral("Dupli&zieren"))->isEnabled(), c.align);
}

INSTANTIATE_TEST_SUITE_P(
    Selections, Enabled,
    ::testing::Values(TEnableCase{"None", {}, false, false, false, "&Linke Kanten ausrichten"},
                      TEnableCase{"One", {2}, true, false, false, "Am &linken Blattrand ausrichten"},
                      TEnableCase{"Two", {2, 0}, true, true, false, "&Linke Kanten ausrichten"},
                      TEnableCase{"Three", {2, 0, 3}, true, true, true, "&Linke Kanten ausrichten"}),
    [](const ::testing::TestParamInfo<TEnableCase> &info) { return std::string(info.param.name); });

TEST_F(ArrangeWindow, TheContextMenuOfASelectionHoldsTheArrangeItems)
{
    Form->SheetView()->SetSelection({0, 1});
    QPoint at;
    // Inside the frame of box 1 (6 to 7.5 across, 3 to 5.5 up) and outside that of box 0, which
    // ends at 5.
    Form->SheetView()->SheetToScreen(at, 7.0, 4.0); // on the second box
    QTest::mouseClick(Form->SheetView(), Qt::RightButton, Qt::NoModifier, at);
    auto *popup = Form->findChild<QMenu *>(QStringLiteral("SelectionPopup"));
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isVisible());
    QStringList texts;
    for (QAction *a : popup->actions())
        texts << a->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("&Linke Kanten ausrichten"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Auss&chneiden")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Lö&schen")));
    for (QAction *a : popup->actions())
        if (a->text() == QStringLiteral("&Untere Kanten ausrichten"))
            a->trigger();
    // Triggering the action from code does not close the menu as a click would.
    popup->close();
    EXPECT_NEAR(Low(1).Y, 1.0, 0.005);
    EXPECT_EQ(Form->SheetView()->Selection().Count(), 2);
}

TEST_F(ArrangeWindow, DeleteRemovesTheSelectionAsOneStepWithoutAQuestion)
{
    Form->SheetView()->SetSelection({3, 1});
    MenuBarItem(*Form, QStringLiteral("&Bearbeiten"), QStringLiteral("&Löschen"))->trigger();
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 2);
    // Boxes 0 and 2 are left, so the turned one has moved up to index 1.
    EXPECT_EQ(Form->CurrentSheet().EPSList.Boxes(1)->Rotation, 90);
    EXPECT_TRUE(Form->SheetView()->Selection().Empty());
    EXPECT_EQ(Form->UndoItem->text(), QStringLiteral("&Rückgängig: Löschen"));
    Form->UndoItem->trigger();
    EXPECT_EQ(Form->CurrentSheet().EPSList.Count(), 4);
    Form->RedoItem->trigger();
    EXPECT_EQ(Form->CurrentSheet().EPSList.Count(), 2);
}

} // namespace

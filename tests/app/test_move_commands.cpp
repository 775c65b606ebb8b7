// The arrow keys' moves without a window: each press one undo step that keeps only the
// moved boxes' places, a held key one step, taken back exactly among steps of other
// kinds, and the save question after undoing back to the saved sheet.
#include "app/ArrangeCommands.h"
#include "app/MoveCommands.h"
#include "app/SheetCommands.h"
#include "sheet/Sheet.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using TList = std::vector<int>;

struct TMoving
{
    TSheet Sheet;
    int Restored = 0;
    TSheetUndo Undo{Sheet, [this] { ++Restored; }};
    TMoveCommands Moves{Sheet, Undo};
    TArrangeCommands Arrange{Sheet, Undo};

    // On A4 landscape (grid 2 mm), three pictures at places no sum of steps hits
    // exactly: 0 at (1.03, 2.07), 1 at (8.11, 3.13), 2 at (4.17, 9.19).
    TMoving()
    {
        Sheet.QuerFormat = true;
        Sheet.SetPaperFormat(piA4);
        Sheet.Raster = 2;
        for (const TFPoint orig : {TFPoint{1.03, 2.07}, TFPoint{8.11, 3.13}, TFPoint{4.17, 9.19}}) {
            auto box = std::make_unique<TEPSBox>(TFPoint{2.0, 1.5});
            box->BoxTyp = btBoundingBox;
            box->PSBoxName = QStringLiteral("/bilder/b%1.eps").arg(Sheet.EPSList.Count());
            box->Orig = orig;
            const QString key = box->PSBoxName;
            Sheet.EPSList.Add(key, std::move(box));
        }
        Start = Origins();
    }
    std::vector<TFPoint> Origins() const
    {
        std::vector<TFPoint> o;
        for (int i = 0; i < Sheet.EPSList.Count(); ++i)
            o.push_back(Sheet.EPSList.Boxes(i)->Orig);
        return o;
    }
    QString Name(int i) const { return Sheet.EPSList.Boxes(i)->PSBoxName; }
    void Right(const TList &boxes, bool repeat = false) { Moves.Nudge(boxes, 1, 0, false, false, repeat); }
    std::vector<TFPoint> Start;
};

// Exact: undo puts back the very numbers, not a sum of steps taken back.
void ExpectOrigins(const std::vector<TFPoint> &now, const std::vector<TFPoint> &want)
{
    ASSERT_EQ(now.size(), want.size());
    for (size_t i = 0; i < now.size(); ++i) {
        SCOPED_TRACE("box " + std::to_string(i));
        EXPECT_EQ(now[i].X, want[i].X);
        EXPECT_EQ(now[i].Y, want[i].Y);
    }
}

TEST(MoveCommands, AHeldKeyIsOneStepTakenBackAndDoneAgainExactly)
{
    TMoving m;
    m.Right({0, 2});
    for (int k = 0; k < 5; ++k)
        m.Right({0, 2}, true);
    const std::vector<TFPoint> moved = m.Origins();
    EXPECT_NEAR(moved[0].X, 1.03 + 1.2, 1e-9);
    EXPECT_EQ(moved[1].X, 8.11) << "a box outside the selection stays";
    EXPECT_EQ(m.Undo.Stack.count(), 1);
    EXPECT_EQ(m.Undo.Stack.undoText(), QStringLiteral("Verschieben"));
    EXPECT_TRUE(m.Sheet.chg);

    m.Undo.Stack.undo();
    ExpectOrigins(m.Origins(), m.Start);
    EXPECT_FALSE(m.Sheet.chg) << "back at the sheet as it was loaded";
    EXPECT_EQ(m.Restored, 1);
    m.Undo.Stack.redo();
    ExpectOrigins(m.Origins(), moved);
    EXPECT_TRUE(m.Sheet.chg);
}

TEST(MoveCommands, PressesOfTheirOwnAreStepsOfTheirOwn)
{
    TMoving m;
    m.Right({0});
    m.Right({0});
    m.Right({0, 1}, true) /* held, but the selection is another */;
    EXPECT_EQ(m.Undo.Stack.count(), 3);
    m.Undo.Stack.undo();
    EXPECT_EQ(m.Sheet.EPSList.Boxes(1)->Orig.X, 8.11);
    EXPECT_NEAR(m.Sheet.EPSList.Boxes(0)->Orig.X, 1.03 + 0.4, 1e-9);
    m.Undo.Stack.undo();
    m.Undo.Stack.undo();
    ExpectOrigins(m.Origins(), m.Start);
}

TEST(MoveCommands, AStepThatCannotMoveIsNoStep)
{
    TMoving m;
    m.Moves.Nudge({}, 1, 0, false, false, false);
    m.Moves.Nudge({0}, 0, 0, false, false, false);
    m.Moves.Nudge({7}, 1, 0, false, false, false);
    // Box 0 lies 1.03 cm from the left edge: two Shift+left take it to the edge, the next none.
    m.Moves.Nudge({0}, -1, 0, true, false, false);
    m.Moves.Nudge({0}, -1, 0, true, false, false);
    EXPECT_NEAR(m.Sheet.EPSList.Boxes(0)->Orig.X, 0.0, 1e-9);
    m.Moves.Nudge({0}, -1, 0, true, false, false);
    EXPECT_EQ(m.Undo.Stack.count(), 2);
}

// Steps that rebuild the box list around a move: the move's boxes are found again by
// their places in the list as the other step's undo leaves it.
TEST(MoveCommands, AMoveAmongStepsOfOtherKindsIsTakenBackExactly)
{
    TMoving m;
    m.Right({0, 2});
    const std::vector<TFPoint> moved = m.Origins();
    m.Arrange.ToFront({0}); // box 0 last now
    EXPECT_EQ(m.Name(2), QStringLiteral("/bilder/b0.eps"));
    m.Right({2}); // the same box, at its new place in the list
    m.Arrange.Delete({1}); // box 2, the moved one that stayed behind
    ASSERT_EQ(m.Sheet.EPSList.Count(), 2);

    m.Undo.Stack.undo(); // the delete
    m.Undo.Stack.undo(); // the second move
    m.Undo.Stack.undo(); // the order
    EXPECT_EQ(m.Name(0), QStringLiteral("/bilder/b0.eps"));
    ExpectOrigins(m.Origins(), moved);
    m.Undo.Stack.undo();
    ExpectOrigins(m.Origins(), m.Start);
    EXPECT_FALSE(m.Sheet.chg);

    for (int k = 0; k < 4; ++k)
        m.Undo.Stack.redo();
    ASSERT_EQ(m.Sheet.EPSList.Count(), 2);
    EXPECT_EQ(m.Name(0), QStringLiteral("/bilder/b1.eps"));
    EXPECT_EQ(m.Sheet.EPSList.Boxes(0)->Orig.X, 8.11);
    EXPECT_EQ(m.Name(1), QStringLiteral("/bilder/b0.eps"));
    EXPECT_NEAR(m.Sheet.EPSList.Boxes(1)->Orig.X, 1.03 + 0.4, 1e-9);
}

TEST(MoveCommands, UndoBackToTheSavedSheetAsksNoSave)
{
    TMoving m;
    m.Right({1});
    m.Undo.SetClean(); // saved here
    const std::vector<TFPoint> saved = m.Origins();
    // The key still held after the save: the run goes on as a step of its own, so
    // that the saved sheet stays one undo away.
    m.Right({1}, true);
    m.Right({1}, true);
    EXPECT_TRUE(m.Sheet.chg);
    EXPECT_EQ(m.Undo.Stack.count(), 2);
    m.Undo.Stack.undo();
    ExpectOrigins(m.Origins(), saved);
    EXPECT_FALSE(m.Sheet.chg);
    m.Undo.Stack.undo();
    EXPECT_TRUE(m.Sheet.chg) << "before the saved sheet";
    m.Undo.Stack.redo();
    EXPECT_FALSE(m.Sheet.chg);
}

} // namespace

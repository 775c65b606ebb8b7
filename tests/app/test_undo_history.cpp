// The undo history without a window: a row of edits of every kind taken back one by one
// to each earlier sheet and done again to each later one; the bound on its steps and
// memory (the oldest go, the newest stays), and the save question across dropped steps.
#include "app/ArrangeCommands.h"
#include "app/BoxCommands.h"
#include "app/ClipboardCommands.h"
#include "app/MoveCommands.h"
#include "app/PageCommands.h"
#include "app/SheetCommands.h"
#include "settings/MosaSettings.h"
#include "sheet/Sheet.h"
#include "sheet/SheetSnapshot.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Members are built in the order they are declared, and the later ones take the earlier ones as
// arguments, so Sheet has to stand first and Undo before the command groups. The groups share one
// sheet and one undo stack, which lets a test mix their edits and walk back through them in a
// single row.
struct THistory
{
    TSheet Sheet;
    TMosaSettings Cfg;
    TSheetUndo Undo{Sheet, [] {}};
    TBoxCommands Boxes{Sheet, Undo};
    TArrangeCommands Arrange{Sheet, Undo};
    TClipboardCommands Clipboard{Sheet, Cfg, Undo};
    TPageCommands Pages{Sheet, Undo};
    TMoveCommands Moves{Sheet, Undo};

    // On A4 landscape: Pictures pictures in rows, then two texts.
    explicit THistory(int Pictures = 12)
    {
        Sheet.QuerFormat = true;
        Sheet.SetPaperFormat(piA4);
        Sheet.InitSheetGeometry(Sheet.PapSize);
        for (int i = 0; i < Pictures; ++i) {
            auto box = std::make_unique<TEPSBox>(TFPoint{2.0, 1.5});
            box->BoxTyp = btBoundingBox;
            box->PSBoxName = QStringLiteral("/bilder/b%1.eps").arg(i);
            // Ten boxes go to a row and nine rows to a block, then the places repeat: box 12 lands
            // at 6.0, 3.0 and box 90 lies on box 0 again. So even 20000 boxes start within 23.5 by
            // 17.
            box->Orig = TFPoint{1.0 + 2.5 * (i % 10), 1.0 + 2.0 * (i / 10 % 9)};
            // Copied out before the call, because the order in which arguments are evaluated is
            // open: box could already be moved from when its name is read.
            const QString key = box->PSBoxName;
            Sheet.EPSList.Add(key, std::move(box));
        }
        for (const char *text : {"Titel", "Messung 7"}) {
            auto box = std::make_unique<TEPSBox>(TFPoint{4.0, 0.6});
            box->BoxTyp = btText;
            box->PSBoxName = QString::fromUtf8(text);
            // With 12 pictures the count is 12 and then 13, which puts the two texts at 15.0 and
            // 16.0, not on top of one another.
            box->Orig = TFPoint{3.0, 15.0 + Sheet.EPSList.Count() % 3};
            Sheet.EPSList.Add(QString(), std::move(box));
        }
    }
    // Edits ask for this when they run, so the index follows the list as boxes come and go. On an
    // empty list it is -1.
    int Last() const { return Sheet.EPSList.Count() - 1; }
};

struct TEdit
{
    const char *Name;
    std::function<void(THistory &)> Run;
};

// The rows build on each other: each runs on the sheet the row before left, and its indexes mean
// the list at that moment. NudgeHeld has to stay right behind Nudge with the same boxes, as it is
// expected to join that step, and Paste needs a filled clipboard. Each row must also change
// something; Portrait does so because the sheet starts in landscape.
const TEdit Edits[] = {
    {"Turn", [](THistory &h) { h.Boxes.Turn(3, 1); }},
    {"Resize", [](THistory &h) { h.Boxes.Resize(5, TFPoint{6.0, 2.0}); }},
    {"FitInto", [](THistory &h) { h.Boxes.FitInto(0, TFPoint{3.0, 3.0}); }},
    {"NaturalSize", [](THistory &h) { h.Boxes.NaturalSize(5); }},
    {"SetText", [](THistory &h) { h.Boxes.SetText(h.Last(), QStringLiteral("Messung 8, länger")); }},
    {"SetFont",
     [](THistory &h) {
         TPSFont font;
         font.PSStyle = 2;
         font.PSSize = 24;
         h.Boxes.SetFont(h.Last(), font);
     }},
    {"TurnText", [](THistory &h) { h.Boxes.TurnText(h.Last() - 1, 30.0); }},
    {"Nudge", [](THistory &h) { h.Moves.Nudge({1, 2, 7}, 1, 0, false, false, false); }},
    {"NudgeHeld", [](THistory &h) { h.Moves.Nudge({1, 2, 7}, 0, 1, true, false, true); }},
    {"ScaleByCorner", [](THistory &h) { h.Moves.ScaleByCorner(8, 1.5, 0.5, TFPoint{12.0, 9.0}); }},
    {"Align", [](THistory &h) { h.Arrange.Align({0, 4, 9}, TAlignEdge::Left); }},
    {"Distribute", [](THistory &h) { h.Arrange.Distribute({1, 6, 10, 11}, true); }},
    {"SizeAlike", [](THistory &h) { h.Arrange.SizeAlike({2, 3}, false); }},
    {"ToFront", [](THistory &h) { h.Arrange.ToFront({0, 6}); }},
    {"ToBack", [](THistory &h) { h.Arrange.ToBack({9, h.Last()}); }},
    {"Duplicate", [](THistory &h) { h.Clipboard.Duplicate({2, 4, 5}); }},
    {"Cut", [](THistory &h) { h.Clipboard.Cut({1, 7}); }},
    {"Paste", [](THistory &h) { h.Clipboard.Paste(); }},
    {"DeleteOne", [](THistory &h) { h.Boxes.Delete(4); }},
    {"DeleteSelection", [](THistory &h) { h.Arrange.Delete({0, 3, h.Last()}); }},
    {"PaperFormat", [](THistory &h) { h.Pages.SetPaperFormat(piA3); }},
    {"UserSize", [](THistory &h) { h.Pages.SetUserSize(TFPoint{40.0, 30.0}); }},
    {"Portrait", [](THistory &h) { h.Pages.SetLandscape(false); }},
    {"FootNote", [](THistory &h) { h.Pages.SetFootNote(true); }},
    {"FootPosition", [](THistory &h) { h.Pages.SetFootPosition(4.0, 1.5); }},
    {"BoxSize", [](THistory &h) { h.Pages.SetBoxSize(TFPoint{3.0, 2.0}); }},
};

// Keeps a snapshot before the first edit and one after each, then compares the sheet with them on
// the way down and up again. Entry i is thus the sheet after i steps, once the state inside the
// joined step is taken out.
TEST(UndoHistory, EveryEditTakenBackAndDoneAgainGivesEachSheetOnTheWay)
{
    THistory h;
    std::vector<TSheetSnapshot> states{TakeSnapshot(h.Sheet)};
    for (const TEdit &edit : Edits) {
        const int steps = h.Undo.Stack.count();
        edit.Run(h);
        EXPECT_TRUE(h.Undo.Stack.count() == steps + 1 || std::string(edit.Name) == "NudgeHeld")
            << edit.Name << " is a step of its own";
        states.push_back(TakeSnapshot(h.Sheet));
        // Two equal neighbours would let an undo that does nothing pass the comparison below.
        EXPECT_FALSE(states.back() == states[states.size() - 2]) << edit.Name << " changed nothing";
    }
    // A held key joins the step before: its state is no stop of its own.
    const auto held = std::find_if(std::begin(Edits), std::end(Edits),
                                   [](const TEdit &e) { return std::string(e.Name) == "NudgeHeld"; });
    // NudgeHeld is row 8, and entry 8 is the sheet after Nudge and before the held key. One undo
    // jumps over it, so this entry goes and the one after the held key stays. The 27 snapshots of
    // 26 edits become 26, for 25 steps.
    states.erase(states.begin() + (held - std::begin(Edits)));
    ASSERT_EQ(static_cast<int>(states.size()), h.Undo.Stack.count() + 1);

    // The index is unsigned and stops at 1, where entry 0, the untouched sheet, is compared.
    for (size_t i = states.size() - 1; i > 0; --i) {
        h.Undo.Stack.undo();
        EXPECT_TRUE(TakeSnapshot(h.Sheet) == states[i - 1]) << "undone to before step " << i;
    }
    EXPECT_FALSE(h.Undo.Stack.canUndo());
    for (size_t i = 1; i < states.size(); ++i) {
        h.Undo.Stack.redo();
        EXPECT_TRUE(TakeSnapshot(h.Sheet) == states[i]) << "redone to after step " << i;
    }
    EXPECT_FALSE(h.Undo.Stack.canRedo());
}

TEST(UndoHistory, BeyondItsStepsTheOldestGo)
{
    THistory h;
    // The first figure bounds the bytes, the second the steps. A gigabyte is far more than these
    // nudges need, so the step count alone decides here.
    h.Undo.SetLimit(THistoryLimit{size_t(1) << 30, 3});
    std::vector<TSheetSnapshot> states{TakeSnapshot(h.Sheet)};
    // Each nudge moves another box with the held flag off, so none joins the one before and six
    // steps are made.
    for (int i = 0; i < 6; ++i) {
        h.Moves.Nudge({i}, 1, 0, false, false, false);
        states.push_back(TakeSnapshot(h.Sheet));
    }
    EXPECT_EQ(h.Undo.Stack.count(), 3);
    EXPECT_EQ(h.Undo.Stack.undoText(), QStringLiteral("Verschieben"));
    for (int i = 0; i < 3; ++i)
        h.Undo.Stack.undo();
    EXPECT_FALSE(h.Undo.Stack.canUndo());
    // Of six steps the first three went, so three undos lead from entry 6 to entry 3 and no
    // further.
    EXPECT_TRUE(TakeSnapshot(h.Sheet) == states[3]);
    for (int i = 0; i < 3; ++i)
        h.Undo.Stack.redo();
    EXPECT_TRUE(TakeSnapshot(h.Sheet) == states[6]);
}

TEST(UndoHistory, BeyondItsMemoryTheOldestGoAndTheNewestStaysAlone)
{
    THistory h(300);
    std::vector<int> all;
    for (int i = 0; i < h.Sheet.EPSList.Count(); ++i)
        all.push_back(i);
    h.Arrange.Delete(all); // holds every box
    const TSheetSnapshot empty = TakeSnapshot(h.Sheet);
    // At this point the stack holds the deletion alone, so this is the size of that one step with
    // its 302 boxes.
    const size_t large = h.Undo.HeldBytes();

    // Small steps after it push it out.
    h.Undo.SetLimit(THistoryLimit{large, 100});
    h.Pages.SetLandscape(false);
    EXPECT_EQ(h.Undo.Stack.count(), 1);
    h.Pages.SetFootNote(true);
    h.Pages.SetBoxSize(TFPoint{4.0, 4.0});
    EXPECT_EQ(h.Undo.Stack.count(), 3);
    EXPECT_LE(h.Undo.HeldBytes(), large);
    for (int i = 0; i < 3; ++i)
        h.Undo.Stack.undo();
    EXPECT_FALSE(h.Undo.Stack.canUndo());
    // The deletion can no longer be taken back, so the way down ends at the sheet without boxes.
    EXPECT_TRUE(TakeSnapshot(h.Sheet) == empty);

    // A step larger than the whole bound is kept all the same, alone.
    h.Undo.Clear();
    // With a bound of one byte each step is too large, which shows that the newest is exempt from
    // the bound.
    h.Undo.SetLimit(THistoryLimit{1, 100});
    // The list is filled in a function called on the spot, since a vector of unique_ptr can't be
    // built from a braced list: its elements would have to be copied.
    h.Boxes.Place([] {
        std::vector<std::unique_ptr<TEPSBox>> boxes;
        boxes.push_back(std::make_unique<TEPSBox>(TFPoint{1.0, 1.0}));
        return boxes;
    }(), {TFPoint{2.0, 2.0}});
    // The undos above turned the sheet back to landscape, so this is a real change. It pushes out
    // the placing of the box.
    h.Pages.SetLandscape(false);
    EXPECT_EQ(h.Undo.Stack.count(), 1);
    EXPECT_EQ(h.Undo.Stack.undoText(), QStringLiteral("Hochformat"));
    EXPECT_GT(h.Undo.HeldBytes(), 1u);
    h.Undo.Stack.undo();
    EXPECT_TRUE(h.Sheet.QuerFormat);
    // The box stays, because the step that placed it is gone and only the orientation was taken
    // back.
    EXPECT_EQ(h.Sheet.EPSList.Count(), 1);
}

TEST(UndoHistory, AHeldKeyStillJoinsItsStepAfterTheOldestWent)
{
    THistory h;
    h.Undo.SetLimit(THistoryLimit{size_t(1) << 30, 2});
    h.Moves.Nudge({0}, 1, 0, false, false, false);
    h.Moves.Nudge({1}, 1, 0, false, false, false);
    // Taken before box 2 moves for the first time: the nudge and its two repeats must come back to
    // here in one undo.
    const TSheetSnapshot before = TakeSnapshot(h.Sheet);
    h.Moves.Nudge({2}, 1, 0, false, false, false); // the first one goes
    // The stack has just lost its oldest step, so the step to join now sits at another position
    // than when it was made.
    h.Moves.Nudge({2}, 1, 0, false, false, true);
    h.Moves.Nudge({2}, 1, 0, false, false, true);
    EXPECT_EQ(h.Undo.Stack.count(), 2);
    h.Undo.Stack.undo();
    EXPECT_TRUE(TakeSnapshot(h.Sheet) == before);
}

TEST(UndoHistory, TheSaveQuestionFollowsTheSavedStateBelowTheOldestStep)
{
    // Steps that ask for no save (the standard box size) beyond the saved state: none
    // asks even when the saved state itself is out of reach.
    THistory h;
    h.Undo.SetLimit(THistoryLimit{size_t(1) << 30, 2});
    h.Undo.SetClean();
    // Three steps against a bound of two: the first goes, and with it the way back to the state
    // marked clean.
    for (double w : {2.0, 3.0, 4.0})
        h.Pages.SetBoxSize(TFPoint{w, 1.0});
    EXPECT_EQ(h.Undo.Stack.count(), 2);
    EXPECT_FALSE(h.Sheet.chg);
    h.Undo.Stack.undo();
    h.Undo.Stack.undo();
    EXPECT_FALSE(h.Sheet.chg);
    // A nudge does ask for a save, and undoing it must withdraw the question although the clean
    // state is still out of reach.
    h.Moves.Nudge({0}, 1, 0, false, false, false);
    EXPECT_TRUE(h.Sheet.chg);
    h.Undo.Stack.undo();
    EXPECT_FALSE(h.Sheet.chg);

    // A marking step that went keeps the question.
    h.Undo.SetClean();
    h.Moves.Nudge({1}, 1, 0, false, false, false);
    h.Pages.SetBoxSize(TFPoint{5.0, 1.0});
    h.Pages.SetBoxSize(TFPoint{6.0, 1.0});
    EXPECT_EQ(h.Undo.Stack.count(), 2);
    h.Undo.Stack.undo();
    h.Undo.Stack.undo();
    // Both size steps are undone, but the nudge below them was dropped and box 1 stays moved, so
    // the sheet still differs from the saved one.
    EXPECT_TRUE(h.Sheet.chg);
    h.Undo.SetClean();
    EXPECT_FALSE(h.Sheet.chg);
}

TEST(UndoHistory, AChangeNoUndoTakesBackAsksAfterTheEditsBeforeItAreUndone)
{
    THistory h;
    h.Undo.SetClean();
    h.Moves.Nudge({0}, 1, 0, false, false, false);
    // This adds no step, so the undo that follows takes back the nudge and must leave the question
    // standing until the next SetClean.
    h.Undo.MarkChanged(); // the output folder, stored with the sheet
    h.Undo.Stack.undo();
    EXPECT_TRUE(h.Sheet.chg);
    h.Undo.SetClean();
    EXPECT_FALSE(h.Sheet.chg);
}

TEST(UndoHistory, EditsOfSomeBoxesOfALargeSheetHoldThoseBoxesOnly)
{
    THistory h(20000);
    // Measured before the edits, as the yardstick for what a copy of the whole sheet would cost.
    const size_t sheet = SnapshotBytes(TakeSnapshot(h.Sheet));
    for (int i = 0; i < 10; ++i)
        h.Boxes.Turn(i * 1000, 1);
    h.Arrange.ToFront({5, 19000});
    h.Arrange.Delete({7, 12000});
    h.Pages.SetLandscape(false);
    EXPECT_EQ(h.Undo.Stack.count(), 13);
    // The thirteen steps touch 14 of 20002 boxes. A single step that kept a copy of the sheet
    // would go over this hundredth by far.
    EXPECT_LT(h.Undo.HeldBytes(), sheet / 100) << "a sheet holds " << sheet << " bytes";
}

} // namespace

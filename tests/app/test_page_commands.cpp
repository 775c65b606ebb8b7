// The page commands without a window: each edit of paper, orientation, footnote and
// box size is one undo step named as the window names it, undone and redone whole.
#include "app/PageCommands.h"
#include "app/SheetCommands.h"
#include "sheet/PaperFormat.h"
#include "sheet/Sheet.h"
#include "sheet/SheetSnapshot.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>

namespace {

// Undo and Pages are built from Sheet, so Sheet has to stay declared before them: members are
// constructed in the order of declaration and destroyed in reverse.
struct TPaged
{
    TSheet Sheet;
    TSheetUndo Undo{Sheet, [] {}};
    TPageCommands Pages{Sheet, Undo};
    // The two counters tell how often the commands called back, so that a call too many is noticed
    // as well as a missing one.
    int PaperShown = 0;
    int FootShown = 0;

    TPaged()
    {
        Sheet.InitSheetGeometry(Sheet.PapSize);
        Pages.PaperChanged = [this] { ++PaperShown; };
        Pages.FootChanged = [this] { ++FootShown; };
    }
    // Puts the box into the list directly and not through the undo stack, so a step counted
    // afterwards belongs to the edit under test.
    void AddText()
    {
        auto box = std::make_unique<TEPSBox>(TFPoint{1, 1});
        box->BoxTyp = btText;
        box->PSBoxName = QStringLiteral("Titel");
        Sheet.EPSList.Add(QString(), std::move(box));
    }
};

enum TShown { shPaper, shFoot, shNothing };

struct TPageEdit
{
    // Becomes part of the test's name, so it must be unique in the table and consist of letters
    // and digits.
    std::string Name;
    std::function<void(TSheet &)> Before; // the sheet's state before the edit
    std::function<void(TPageCommands &)> Edit;
    QString UndoText;
    std::function<bool(const TSheet &)> Done; // the edit's mark on the sheet
    // The callback that must come exactly once; the other one must stay silent, and with shNothing
    // both.
    TShown Shown;
    // The value expected in chg after the edit and again after redo. Undo must bring chg back to
    // false in either case.
    bool AsksSave; // with boxes on the sheet
};

// For cases that start from the sheet as TPaged sets it up.
void Nothing(TSheet &) {}

// Each Before brings the sheet into a state the edit really changes. Landscape, for example,
// starts from QuerFormat false, since an edit without effect leaves no step and the checks on the
// undo stack would fail.
const TPageEdit PageEdits[] = {
    {"PaperA3", Nothing, [](TPageCommands &p) { p.SetPaperFormat(piA3); }, QStringLiteral("Papierformat"),
     [](const TSheet &s) {
         const TFPoint a3 = PaperFormatSize(piA3, s.UserSize);
         return s.PaperFormat == piA3 && s.PapSize.X == a3.X && s.PapSize.Y == a3.Y;
     },
     shPaper, true},
    {"UserSizeOnLandscapePaperIsKeptUpright", [](TSheet &s) { s.QuerFormat = true; },
     [](TPageCommands &p) { p.SetUserSize(TFPoint{40.0, 25.0}); }, QStringLiteral("Papierformat"),
     [](const TSheet &s) {
         // 40 by 25 is entered wider than high, but stored with the shorter side as X: 25 by 40.
         // The landscape flag set before does not turn the stored size.
         return s.PaperFormat == piUser && s.UserSize.X == 25.0 && s.UserSize.Y == 40.0 && s.PapSize.Y == 40.0;
     },
     shPaper, true},
    {"Portrait", [](TSheet &s) { s.QuerFormat = true; }, [](TPageCommands &p) { p.SetLandscape(false); },
     QStringLiteral("Hochformat"), [](const TSheet &s) { return !s.QuerFormat; }, shPaper, true},
    {"Landscape", [](TSheet &s) { s.QuerFormat = false; }, [](TPageCommands &p) { p.SetLandscape(true); },
     QStringLiteral("Querformat"), [](const TSheet &s) { return s.QuerFormat; }, shPaper, true},
    {"FootNoteOn", Nothing, [](TPageCommands &p) { p.SetFootNote(true); }, QStringLiteral("Fußnote"),
     [](const TSheet &s) { return s.PrintFoot && s.FootNote; }, shFoot, true},
    {"FootNoteOff",
     [](TSheet &s) {
         // Both flags are raised because the command has to clear both, and undo has to raise both
         // again.
         s.PrintFoot = true;
         s.FootNote = true;
     },
     [](TPageCommands &p) { p.SetFootNote(false); }, QStringLiteral("Fußnote"),
     [](const TSheet &s) { return !s.PrintFoot && !s.FootNote; }, shFoot, true},
    {"FootPosition", Nothing, [](TPageCommands &p) { p.SetFootPosition(4.5, 1.5); },
     QStringLiteral("Fußnotenposition"),
     [](const TSheet &s) {
         // The position is held twice, in FootPosX and FootPosY and in the footnote's own box. The
         // command has to keep the two in step.
         return s.FootPosX == 4.5 && s.FootPosY == 1.5 && s.FootBox.Orig.X == 4.5 && s.FootBox.Orig.Y == 1.5;
     },
     shFoot, true},
    {"BoxSizeAsksNoSave", Nothing, [](TPageCommands &p) { p.SetBoxSize(TFPoint{3.0, 4.0}); },
     QStringLiteral("Standard-Boxgröße"), [](const TSheet &s) { return s.BoxSize.X == 3.0 && s.BoxSize.Y == 4.0; },
     shNothing, false},
};

// Adds nothing to the base class; it gives the parameterized suite its name.
class PageEdit : public ::testing::TestWithParam<TPageEdit>
{
};

TEST_P(PageEdit, IsOneNamedStepUndoneAndRedoneWhole)
{
    const TPageEdit &e = GetParam();
    TPaged p;
    // The case's starting state and the box come before the first snapshot, so they belong to what
    // undo must restore and are not taken for part of the edit.
    e.Before(p.Sheet);
    p.AddText();
    const TSheetSnapshot before = TakeSnapshot(p.Sheet);

    e.Edit(p.Pages);
    ASSERT_TRUE(e.Done(p.Sheet));
    const TSheetSnapshot after = TakeSnapshot(p.Sheet);
    // One step, even where an edit touches several fields, as the footnote position does with
    // four.
    EXPECT_EQ(p.Undo.Stack.count(), 1);
    EXPECT_EQ(p.Undo.Stack.undoText(), e.UndoText);
    EXPECT_EQ(p.Sheet.chg, e.AsksSave);
    EXPECT_EQ(p.PaperShown, e.Shown == shPaper ? 1 : 0);
    EXPECT_EQ(p.FootShown, e.Shown == shFoot ? 1 : 0);

    p.Undo.Stack.undo();
    // Whole snapshots are compared, so a field the edit changed beyond those tested by Done must
    // come back too.
    EXPECT_TRUE(TakeSnapshot(p.Sheet) == before);
    // chg follows the stack: undoing the sole step leads back to the unchanged sheet, and redo
    // below asks for a save again if the edit did.
    EXPECT_FALSE(p.Sheet.chg);
    p.Undo.Stack.redo();
    EXPECT_TRUE(TakeSnapshot(p.Sheet) == after);
    EXPECT_EQ(p.Sheet.chg, e.AsksSave);
}

// The same cases without AddText. The edit takes effect and is recorded as a step, yet chg stays
// false whatever AsksSave says, because there are no boxes to lose.
TEST_P(PageEdit, OnASheetWithoutBoxesAsksNoSave)
{
    const TPageEdit &e = GetParam();
    TPaged p;
    e.Before(p.Sheet);
    e.Edit(p.Pages);
    EXPECT_TRUE(e.Done(p.Sheet));
    EXPECT_EQ(p.Undo.Stack.undoText(), e.UndoText);
    EXPECT_FALSE(p.Sheet.chg);
}

INSTANTIATE_TEST_SUITE_P(Page, PageEdit, ::testing::ValuesIn(PageEdits),
                         [](const auto &info) { return info.param.Name; });

TEST(PageCommands, AnEditThatChangesNothingLeavesNoStep)
{
    TPaged p;
    // Without a box chg would stay false even after a real edit, and the last check would prove
    // nothing.
    p.AddText();
    p.Pages.SetPaperFormat(p.Sheet.PaperFormat);
    p.Pages.SetLandscape(p.Sheet.QuerFormat);
    EXPECT_EQ(p.Undo.Stack.count(), 0);
    EXPECT_FALSE(p.Sheet.chg);
}

TEST(PageCommands, TheFootnoteOfASavedSheetKeepsItsFileNameOnNewPaper)
{
    TPaged p;
    p.Sheet.BName = QStringLiteral("/tmp/blatt.mzb");
    p.Sheet.FootBox.PSBoxName = QStringLiteral("blatt.mzb");
    // New paper sets the footnote up afresh. With BName set the file name without its folder must
    // remain; a sheet without BName gets "[neu]", and the "alt" put in below shows that the text
    // is really replaced.
    p.Pages.SetPaperFormat(piA2);
    EXPECT_EQ(p.Sheet.FootBox.PSBoxName, "blatt.mzb");

    TPaged fresh;
    fresh.Sheet.FootBox.PSBoxName = QStringLiteral("alt");
    fresh.Pages.SetPaperFormat(piA2);
    EXPECT_EQ(fresh.Sheet.FootBox.PSBoxName, "[neu]");
}

} // namespace

// The commands of the "Anordnen" menu without a window: each one undo step with its
// name, taken back and done again exactly, on boxes of different sizes.
#include "app/ArrangeCommands.h"
#include "app/SheetCommands.h"
#include "sheet/BoxGeometry.h"
#include "sheet/Sheet.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

// A sheet with four boxes, its undo stack and the commands under test. The order of the members
// matters: Undo is built from Sheet, and Arrange from both. Each test makes its own, because the
// commands change the boxes.
struct TArranging
{
    TSheet Sheet;
    TSheetUndo Undo{Sheet, [] {}};
    TArrangeCommands Arrange{Sheet, Undo};
    // Starts with an index that no box has, so that a reported selection, even an empty one,
    // differs from none reported.
    std::vector<int> Selection{-1};

    // On A4 landscape: a picture 4 x 2 at (1, 1); one of 3 x 5 at half its size at
    // (6, 3); one of 2 x 1 turned a quarter (1 x 2) at (10, 8); a text 5 x 0.6 at (3, 12).
    TArranging()
    {
        Sheet.QuerFormat = true;
        Sheet.SetPaperFormat(piA4);
        Picture(TFPoint{4, 2}, TFPoint{1, 1}, 1.0, 0);
        Picture(TFPoint{3, 5}, TFPoint{6, 3}, 0.5, 0);
        Picture(TFPoint{2, 1}, TFPoint{10, 8}, 1.0, 90);
        auto text = std::make_unique<TEPSBox>(TFPoint{5.0, 0.6});
        text->BoxTyp = btText;
        text->PSBoxName = QStringLiteral("Titel");
        text->Orig = TFPoint{3, 12};
        Sheet.EPSList.Add(QString(), std::move(text));
        // Stands in for the view: it keeps the selection that a command reports. It captures this,
        // so the object must stay where it was built.
        Arrange.Selected = [this](const std::vector<int> &s) { Selection = s; };
    }
    void Picture(TFPoint size, TFPoint orig, double scale, int rotation)
    {
        auto box = std::make_unique<TEPSBox>(size);
        box->BoxTyp = btBoundingBox;
        box->PSBoxName = QStringLiteral("/bilder/b") + QString::number(Sheet.EPSList.Count()) + QStringLiteral(".eps");
        box->Orig = orig;
        box->XScale = box->YScale = scale;
        box->Rotation = rotation;
        // The name is copied before the box is handed over, since the order in which arguments are
        // evaluated must not decide whether box still holds it.
        const QString key = box->PSBoxName;
        Sheet.EPSList.Add(key, std::move(box));
    }
    TFPoint Low(int i) const { return FrameLow(*Sheet.EPSList.Boxes(i)); }
};

using TCommand = std::function<void(TArrangeCommands &)>;

// One command with the undo text it must leave and the lower left corners (cm) of all four frames
// afterwards, in list order. Boxes that the command must not move are listed too.
struct TCase
{
    const char *name;
    TCommand command;
    const char *undoText;
    TFPoint low[4];
};

// Found by GoogleTest through argument lookup; failure messages then show the case's name instead
// of the raw bytes of the struct.
void PrintTo(const TCase &c, std::ostream *os) { *os << c.name; }
std::string CaseName(const ::testing::TestParamInfo<TCase> &info) { return info.param.name; }

class ArrangeCommand : public ::testing::TestWithParam<TCase>
{
};

// Taking the array by reference keeps its length in the type, so a table of another length does
// not compile. The tolerance of 0.005 cm leaves room for rounding in the computed positions.
void ExpectLows(const TArranging &a, const TFPoint (&low)[4])
{
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("box " + std::to_string(i));
        EXPECT_NEAR(a.Low(i).X, low[i].X, 0.005);
        EXPECT_NEAR(a.Low(i).Y, low[i].Y, 0.005);
    }
}

TEST_P(ArrangeCommand, IsOneStepTakenBackAndDoneAgain)
{
    const TCase &c = GetParam();
    TArranging a;
    const TSheetSnapshot before = TakeSnapshot(a.Sheet);
    c.command(a.Arrange);
    ExpectLows(a, c.low);
    // Stops the test here when there is not exactly one step, as the undo and redo below rely on
    // it.
    ASSERT_EQ(a.Undo.Stack.count(), 1);
    EXPECT_EQ(a.Undo.Stack.undoText(), QString::fromUtf8(c.undoText));
    EXPECT_TRUE(a.Sheet.chg);
    a.Undo.Stack.undo();
    // Undo is held to the whole snapshot, not just the corners, and must also clear the change
    // mark, since the sheet is back at its starting state.
    EXPECT_TRUE(TakeSnapshot(a.Sheet) == before);
    EXPECT_FALSE(a.Sheet.chg);
    a.Undo.Stack.redo();
    ExpectLows(a, c.low);
}

const std::vector<int> All{0, 1, 2, 3};

// Several boxes align to their common bounds. The right edges lie at 5, 7.5, 11 and 8, so all go
// to 11 and the first box starts at 11 - 4 = 7. Distributing evens out the gaps between the
// outermost boxes: across, 10 cm less 6.5 cm of widths leaves two gaps of 1.75, so the middle box
// starts at 5 + 1.75 = 6.75. A single box takes the paper as its bounds: (29.6 - 1.5) / 2 = 14.05.
// Making sizes alike leaves the lower left corners in place.
INSTANTIATE_TEST_SUITE_P(
    Menu, ArrangeCommand,
    ::testing::Values(
        TCase{"LeftEdges", [](TArrangeCommands &c) { c.Align(All, TAlignEdge::Left); }, "Linke Kanten ausrichten",
              {{1, 1}, {1, 3}, {1, 8}, {1, 12}}},
        TCase{"RightEdges", [](TArrangeCommands &c) { c.Align(All, TAlignEdge::Right); },
              "Rechte Kanten ausrichten", {{7, 1}, {9.5, 3}, {10, 8}, {6, 12}}},
        TCase{"TopEdges", [](TArrangeCommands &c) { c.Align(All, TAlignEdge::Top); }, "Obere Kanten ausrichten",
              {{1, 10.6}, {6, 10.1}, {10, 10.6}, {3, 12}}},
        TCase{"BottomEdges", [](TArrangeCommands &c) { c.Align(All, TAlignEdge::Bottom); },
              "Untere Kanten ausrichten", {{1, 1}, {6, 1}, {10, 1}, {3, 1}}},
        TCase{"HorizontalCentres", [](TArrangeCommands &c) { c.Align(All, TAlignEdge::HCentre); },
              "Mitten horizontal ausrichten", {{4, 1}, {5.25, 3}, {5.5, 8}, {3.5, 12}}},
        TCase{"VerticalCentres", [](TArrangeCommands &c) { c.Align(All, TAlignEdge::VCentre); },
              "Mitten vertikal ausrichten", {{1, 5.8}, {6, 5.55}, {10, 5.8}, {3, 6.5}}},
        // One box: the paper, A4 as the program has it, 29.6 x 21 cm.
        TCase{"OneCentredAcrossThePaper", [](TArrangeCommands &c) { c.Align({1}, TAlignEdge::HCentre); },
              "Auf dem Blatt horizontal zentrieren", {{1, 1}, {14.05, 3}, {10, 8}, {3, 12}}},
        TCase{"OneCentredUpThePaper", [](TArrangeCommands &c) { c.Align({2}, TAlignEdge::VCentre); },
              "Auf dem Blatt vertikal zentrieren", {{1, 1}, {6, 3}, {10, 9.5}, {3, 12}}},
        TCase{"OneOnThePapersRightEdge", [](TArrangeCommands &c) { c.Align({0}, TAlignEdge::Right); },
              "Am rechten Blattrand ausrichten", {{25.6, 1}, {6, 3}, {10, 8}, {3, 12}}},
        TCase{"OneOnThePapersTopEdge", [](TArrangeCommands &c) { c.Align({3}, TAlignEdge::Top); },
              "Am oberen Blattrand ausrichten", {{1, 1}, {6, 3}, {10, 8}, {3, 20.4}}},
        TCase{"DistributeAcross", [](TArrangeCommands &c) { c.Distribute({0, 1, 2}, true); },
              "Horizontal verteilen", {{1, 1}, {6.75, 3}, {10, 8}, {3, 12}}},
        TCase{"DistributeUp", [](TArrangeCommands &c) { c.Distribute(All, false); }, "Vertikal verteilen",
              {{1, 1}, {6, 4.5}, {10, 8.5}, {3, 12}}},
        TCase{"SameWidth", [](TArrangeCommands &c) { c.SizeAlike({2, 0, 1}, true); }, "Gleiche Breite",
              {{1, 1}, {6, 3}, {10, 8}, {3, 12}}},
        TCase{"SameHeight", [](TArrangeCommands &c) { c.SizeAlike({0, 1}, false); }, "Gleiche Höhe",
              {{1, 1}, {6, 3}, {10, 8}, {3, 12}}}),
    CaseName);

TEST(ArrangeCommands, WhatChangesNothingIsNoStep)
{
    TArranging a;
    a.Arrange.Align({0, 3}, TAlignEdge::Bottom); // the text's frame is above: it moves
    ASSERT_EQ(a.Undo.Stack.count(), 1);
    // Both frames now stand at 1, so repeating the command moves nothing. Two boxes have none
    // between them to distribute, a box named twice has only its own size to match, and index 9 is
    // not in a list of four.
    a.Arrange.Align({0, 3}, TAlignEdge::Bottom);
    a.Arrange.Distribute({0, 1}, true);
    a.Arrange.SizeAlike({3, 3}, true);
    a.Arrange.Delete({9});
    EXPECT_EQ(a.Undo.Stack.count(), 1);
}

TEST(ArrangeCommands, OrderAndDeleteTellTheNewSelection)
{
    TArranging a;
    // A copy, not a reference, so that the box can be recognised by its contents after the list
    // has been reordered.
    const TEPSBox first = *a.Sheet.EPSList.Boxes(0);
    a.Arrange.ToFront({0, 2});
    // The front is the end of the list. The boxes 0, 1, 2, 3 become 1, 3, 0, 2: the chosen two
    // keep their order and are now at indices 2 and 3.
    EXPECT_EQ(a.Selection, (std::vector<int>{2, 3}));
    EXPECT_EQ(*a.Sheet.EPSList.Boxes(2), first);
    EXPECT_EQ(a.Undo.Stack.undoText(), QStringLiteral("In den Vordergrund"));
    // Index 3 now means the box that was at 2 in the beginning; it goes to the start of the list,
    // giving 2, 1, 3, 0.
    a.Arrange.ToBack({3});
    EXPECT_EQ(a.Selection, (std::vector<int>{0}));
    EXPECT_EQ(a.Undo.Stack.undoText(), QStringLiteral("In den Hintergrund"));

    // The indices come in descending order and refer to the list as it stands before the deletion.
    // One step removes both boxes, so a single undo brings back all four.
    a.Arrange.Delete({1, 0});
    EXPECT_TRUE(a.Selection.empty());
    EXPECT_EQ(a.Sheet.EPSList.Count(), 2);
    EXPECT_EQ(a.Undo.Stack.undoText(), QStringLiteral("Löschen"));
    a.Undo.Stack.undo();
    EXPECT_EQ(a.Sheet.EPSList.Count(), 4);
    a.Undo.Stack.redo();
    EXPECT_EQ(a.Sheet.EPSList.Count(), 2);
}

} // namespace

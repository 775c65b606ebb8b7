/*
 * Checks the rules that align, distribute, resize, reorder and delete the boxes of a sheet's list.
 * Fill builds the same four boxes for the tests on frames, and a rule gets the list and the
 * selected indices. The table cases wrap such a rule in a function, together with the lower left
 * corner and size expected for all four frames, so a box that should have stayed is checked as
 * well. Frames come from BoxFrame, which takes scale and rotation into account; the reordering
 * test fills a list of its own with one-letter names.
 */
#include "sheet/Arrange.h"
#include "sheet/BoxGeometry.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

// Four boxes of different sizes and kinds, their frames on the paper:
// 0 a picture 4 x 2 at (1, 1); 1 a picture 3 x 5 at half its size, 1.5 x 2.5 at (6, 3);
// 2 a picture 2 x 1 turned a quarter, 1 x 2 at (10, 8); 3 a text 5 x 0.6 at (3, 12).
void AddPicture(TEPSList &list, TFPoint size, TFPoint orig, double scale, int rotation)
{
    auto box = std::make_unique<TEPSBox>(size);
    box->BoxTyp = btBoundingBox;
    box->PSBoxName = QStringLiteral("/pictures/p.eps");
    // An offset far from zero: a rule that mixed it into the frame would miss the expected
    // corners.
    box->Offs = TFPoint{2.0, 7.0};
    box->Orig = orig;
    box->XScale = box->YScale = scale;
    box->Rotation = rotation;
    // The key is copied before the call: Add could take over the box before its other argument is
    // evaluated, and box would then be null.
    const QString key = box->PSBoxName;
    list.Add(key, std::move(box));
}

void Fill(TEPSList &list)
{
    AddPicture(list, TFPoint{4.0, 2.0}, TFPoint{1.0, 1.0}, 1.0, 0);
    AddPicture(list, TFPoint{3.0, 5.0}, TFPoint{6.0, 3.0}, 0.5, 0);
    AddPicture(list, TFPoint{2.0, 1.0}, TFPoint{10.0, 8.0}, 1.0, 90);
    auto text = std::make_unique<TEPSBox>(TFPoint{5.0, 0.6});
    text->BoxTyp = btText;
    text->PSBoxName = QStringLiteral("Titel");
    text->Orig = TFPoint{3.0, 12.0};
    const QString key = text->PSBoxName;
    list.Add(key, std::move(text));
}

// A4 landscape.
const TFRect Paper{0.0, 21.0, 29.7, 0.0};

using TRule = std::function<void(TEPSList &, const std::vector<int> &)>;

TRule Align(TAlignEdge edge)
{
    // The edge is captured by value, as the rule is called long after Align has returned.
    return [edge](TEPSList &list, const std::vector<int> &indices) { AlignBoxes(list, indices, edge, Paper); };
}

TRule Distribute(bool horizontal)
{
    return [horizontal](TEPSList &list, const std::vector<int> &indices) {
        DistributeBoxes(list, indices, horizontal);
    };
}

TRule Alike(bool width)
{
    return [width](TEPSList &list, const std::vector<int> &indices) { SizeBoxesAlike(list, indices, width); };
}

struct TCase
{
    const char *name;
    TRule rule;
    std::vector<int> indices; // in the order of selection
    TFPoint low[4];           // each frame's lower left corner afterwards
    TFPoint size[4];          // each frame's size afterwards
};

void PrintTo(const TCase &c, std::ostream *os) { *os << c.name; }

// The four frame sizes as Fill leaves them, after scale and turn; a case that does not resize
// expects these.
constexpr TFPoint A{4.0, 2.0}, B{1.5, 2.5}, C{1.0, 2.0}, D{5.0, 0.6};

class Arranged : public ::testing::TestWithParam<TCase>
{
};

TEST_P(Arranged, FramesLandWhereTheRuleSays)
{
    const TCase &c = GetParam();
    TEPSList list;
    Fill(list);
    c.rule(list, c.indices);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("box " + std::to_string(i));
        const TFRect f = BoxFrame(*list.Boxes(i));
        EXPECT_NEAR(f.Left, c.low[i].X, 1e-9);
        EXPECT_NEAR(f.Bottom, c.low[i].Y, 1e-9);
        EXPECT_NEAR(f.Right - f.Left, c.size[i].X, 1e-9);
        EXPECT_NEAR(f.Top - f.Bottom, c.size[i].Y, 1e-9);
    }
}

const std::vector<int> All{0, 1, 2, 3};

std::string CaseName(const ::testing::TestParamInfo<TCase> &info) { return info.param.name; }

// Aligning moves a frame within the bounding box: the right edge 11 less the width 4 gives 7.
// Distributing evens the gaps: across, the widths add up to 11.5 in a span of 10, so there are
// three gaps of -0.5, and the text starts at 5 - 0.5 = 4.5. Sizing keeps the proportions: going
// from a width of 1.5 to 1, box 1 takes its height from 2.5 to 5 / 3.
INSTANTIATE_TEST_SUITE_P(
    Rules, Arranged,
    ::testing::Values(
        // The bounding box of all four: 1 .. 11 across, 1 .. 12.6 up.
        TCase{"LeftEdges", Align(TAlignEdge::Left), All, {{1, 1}, {1, 3}, {1, 8}, {1, 12}}, {A, B, C, D}},
        TCase{"RightEdges", Align(TAlignEdge::Right), All, {{7, 1}, {9.5, 3}, {10, 8}, {6, 12}}, {A, B, C, D}},
        TCase{"TopEdges", Align(TAlignEdge::Top), All, {{1, 10.6}, {6, 10.1}, {10, 10.6}, {3, 12}}, {A, B, C, D}},
        TCase{"BottomEdges", Align(TAlignEdge::Bottom), All, {{1, 1}, {6, 1}, {10, 1}, {3, 1}}, {A, B, C, D}},
        TCase{"HorizontalCentres", Align(TAlignEdge::HCentre), All, {{4, 1}, {5.25, 3}, {5.5, 8}, {3.5, 12}},
              {A, B, C, D}},
        TCase{"VerticalCentres", Align(TAlignEdge::VCentre), All, {{1, 5.8}, {6, 5.55}, {10, 5.8}, {3, 6.5}},
              {A, B, C, D}},
        // Two of them: their own bounding box, the others stay.
        TCase{"RightEdgesOfTwo", Align(TAlignEdge::Right), {2, 0}, {{7, 1}, {6, 3}, {10, 8}, {3, 12}}, {A, B, C, D}},
        // One box goes to the paper.
        TCase{"OneOnThePaperLeft", Align(TAlignEdge::Left), {1}, {{1, 1}, {0, 3}, {10, 8}, {3, 12}}, {A, B, C, D}},
        TCase{"OneOnThePaperRight", Align(TAlignEdge::Right), {1}, {{1, 1}, {28.2, 3}, {10, 8}, {3, 12}},
              {A, B, C, D}},
        TCase{"OneOnThePaperTop", Align(TAlignEdge::Top), {2}, {{1, 1}, {6, 3}, {10, 19}, {3, 12}}, {A, B, C, D}},
        TCase{"OneOnThePaperBottom", Align(TAlignEdge::Bottom), {3}, {{1, 1}, {6, 3}, {10, 8}, {3, 0}},
              {A, B, C, D}},
        TCase{"OneCentredAcross", Align(TAlignEdge::HCentre), {1}, {{1, 1}, {14.1, 3}, {10, 8}, {3, 12}},
              {A, B, C, D}},
        TCase{"OneCentredUp", Align(TAlignEdge::VCentre), {1}, {{1, 1}, {6, 9.25}, {10, 8}, {3, 12}},
              {A, B, C, D}},
        // Centres across 3, 6.75, 10.5: the middle one between the outer two, 1.75 on each side.
        TCase{"DistributeAcross", Distribute(true), {2, 1, 0}, {{1, 1}, {6.75, 3}, {10, 8}, {3, 12}}, {A, B, C, D}},
        // The text's centre (5.5) puts it second; the gaps overlap by 0.5 each.
        TCase{"DistributeAcrossOverlapping", Distribute(true), All, {{1, 1}, {9, 3}, {10, 8}, {4.5, 12}},
              {A, B, C, D}},
        // Centres up 2, 4.25, 9, 12.3: gaps of 1.5 between all four.
        TCase{"DistributeUp", Distribute(false), All, {{1, 1}, {6, 4.5}, {10, 8.5}, {3, 12}}, {A, B, C, D}},
        TCase{"DistributeTwoDoesNothing", Distribute(true), {0, 2}, {{1, 1}, {6, 3}, {10, 8}, {3, 12}},
              {A, B, C, D}},
        // Sizes follow the first selected; Orig stays; the text keeps its font's size.
        TCase{"SameWidthAsTurned", Alike(true), {2, 0, 1, 3}, {{1, 1}, {6, 3}, {10, 8}, {3, 12}},
              {{1, 0.5}, {1, 5.0 / 3.0}, C, D}},
        TCase{"SameWidthTurnedFollows", Alike(true), {0, 2, 1}, {{1, 1}, {6, 3}, {10, 8}, {3, 12}},
              {A, {4, 20.0 / 3.0}, {4, 8}, D}},
        TCase{"SameHeight", Alike(false), {0, 1, 2}, {{1, 1}, {6, 3}, {10, 8}, {3, 12}}, {A, {1.2, 2}, C, D}},
        TCase{"SameHeightAsText", Alike(false), {3, 0}, {{1, 1}, {6, 3}, {10, 8}, {3, 12}}, {{1.2, 0.6}, B, C, D}}),
    CaseName);

TEST(Arrange, AlignedTurnedTextLinesUpByItsFrame)
{
    TEPSList list;
    Fill(list);
    // The frame first spans 2.4 to 3.0, with Orig on its right edge. Moving its left edge to 1.0
    // shifts it by -1.4, and Orig goes from 3.0 to 1.6.
    list.Boxes(3)->BFont.PSAngle = 90.0; // the text stands upright: 0.6 x 5 left of Orig
    AlignBoxes(list, {0, 3}, TAlignEdge::Left, Paper);
    const TFRect f = BoxFrame(*list.Boxes(3));
    EXPECT_NEAR(f.Left, 1.0, 1e-9);
    EXPECT_NEAR(f.Right - f.Left, 0.6, 1e-9);
    EXPECT_NEAR(list.Boxes(3)->Orig.X, 1.6, 1e-9);
}

TEST(Arrange, ToFrontAndBackKeepTheOrderAmongThemselves)
{
    const auto names = [](const TEPSList &list) {
        std::string s;
        for (int i = 0; i < list.Count(); ++i)
            s += list.Boxes(i)->PSBoxName.toStdString();
        return s;
    };
    const auto fill = [](TEPSList &list) {
        for (const char *n : {"a", "b", "c", "d", "e"}) {
            auto box = std::make_unique<TEPSBox>(TFPoint{1, 1});
            box->PSBoxName = QString::fromLatin1(n);
            const QString key = box->PSBoxName;
            list.Add(key, std::move(box));
        }
    };
    TEPSList front;
    fill(front);
    // The selected boxes go to the end of the list, b before d as they were, whatever the order of
    // the indices. The result gives the new places in the order asked: d, once 3, is at 4, and b,
    // once 1, at 3.
    EXPECT_EQ(BoxesToFront(front, {3, 1}), (std::vector<int>{4, 3}));
    EXPECT_EQ(names(front), "acebd");
    EXPECT_EQ(front.Keys(4), QStringLiteral("d"));

    TEPSList back;
    fill(back);
    // A repeated index and one past the end are ignored: two boxes move, and two places come back,
    // d at 1 and b at 0.
    EXPECT_EQ(BoxesToBack(back, {3, 1, 3, 9}), (std::vector<int>{1, 0}));
    EXPECT_EQ(names(back), "bdace");
}

TEST(Arrange, DeletedBoxesLeaveTheOthersInOrder)
{
    TEPSList list;
    Fill(list);
    // Box 3 is named twice but goes once, and -1 and 7 name nothing. Boxes 1 and 2 are left, with
    // their frames at 6 and 10.
    EXPECT_TRUE(DeleteBoxes(list, {3, 0, 3, -1, 7}));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(BoxFrame(*list.Boxes(0)).Left, 6.0);
    EXPECT_EQ(BoxFrame(*list.Boxes(1)).Left, 10.0);
    EXPECT_FALSE(DeleteBoxes(list, {5}));
}

TEST(Arrange, BoundingBoxOfTheFrames)
{
    TEPSList list;
    Fill(list);
    // The right edge is that of the turned picture, 10 + 1, and the top that of the text, 12 +
    // 0.6.
    const TFRect all = BoxesFrame(list, All);
    EXPECT_NEAR(all.Left, 1.0, 1e-12);
    EXPECT_NEAR(all.Right, 11.0, 1e-12);
    EXPECT_NEAR(all.Bottom, 1.0, 1e-12);
    EXPECT_NEAR(all.Top, 12.6, 1e-12);
}

} // namespace

#include "sheet/SnapGuides.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// One box that stays, 4..8 x 10..12 cm, on an A4 portrait paper (centre lines 10.5 and 14.85).
const std::vector<TFRect> Others{TFRect{4.0, 12.0, 8.0, 10.0}};
const TFPoint Paper{21.0, 29.7};

TFRect Frame(double left, double bottom, double w, double h) { return TFRect{left, bottom + h, left + w, bottom}; }

struct TSnapCase
{
    const char *name;
    TFRect moved;
    bool snapX, snapY;
    TFPoint offset;
    int guides;
};

void PrintTo(const TSnapCase &c, std::ostream *os) { *os << c.name; }

class Snap : public ::testing::TestWithParam<TSnapCase>
{
};

TEST_P(Snap, TheNearestLineWithinTheToleranceWins)
{
    const TSnapCase &c = GetParam();
    const TSnapTargets targets(Others, Paper);
    const TSnapResult r = targets.Snap(c.moved, 0.1);
    EXPECT_EQ(r.SnappedX, c.snapX);
    EXPECT_EQ(r.SnappedY, c.snapY);
    EXPECT_NEAR(r.Offset.X, c.offset.X, 1e-12);
    EXPECT_NEAR(r.Offset.Y, c.offset.Y, 1e-12);
    EXPECT_EQ(int(r.Guides.size()), c.guides);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Snap,
    ::testing::Values(
        // Its left edge near the other's right edge: lands on it.
        TSnapCase{"LeftEdgeOnRightEdge", Frame(8.07, 3.0, 2.0, 1.0), true, false, {-0.07, 0.0}, 1},
        TSnapCase{"RightEdgeOnLeftEdge", Frame(1.95, 3.0, 2.0, 1.0), true, false, {0.05, 0.0}, 1},
        TSnapCase{"CentreOnCentre", Frame(5.04, 3.0, 2.0, 1.0), true, false, {-0.04, 0.0}, 1},
        TSnapCase{"TopOnBottom", Frame(14.0, 8.93, 2.0, 1.0), false, true, {0.0, 0.07}, 1},
        TSnapCase{"BothWays", Frame(8.02, 12.03, 2.0, 1.0), true, true, {-0.02, -0.03}, 2},
        TSnapCase{"ThePapersCentreLine", Frame(9.45, 20.0, 2.0, 1.0), true, false, {0.05, 0.0}, 1},
        TSnapCase{"BeyondTheTolerance", Frame(8.2, 3.0, 2.0, 1.0), false, false, {0.0, 0.0}, 0},
        // 0.06 to the centre (5+1-6), 0.04 to the left edge at 4 from 4.04: the nearer.
        TSnapCase{"TheNearerOfTwo", Frame(4.04, 3.0, 1.0, 1.0), true, false, {-0.04, 0.0}, 1}),
    [](const ::testing::TestParamInfo<TSnapCase> &i) { return std::string(i.param.name); });

TEST(SnapGuides, AGuideSpansTheMovedFrameAndTheBoxesOnItsLine)
{
    // Two boxes share the left edge at 4: the guide runs over both and the moved frame.
    const TSnapTargets targets({TFRect{4.0, 12.0, 8.0, 10.0}, TFRect{4.0, 25.0, 7.0, 20.0}}, Paper);
    const TSnapResult r = targets.Snap(Frame(4.05, 2.0, 1.0, 1.0), 0.1);
    ASSERT_EQ(r.Guides.size(), 1u);
    EXPECT_TRUE(r.Guides[0].Vertical);
    EXPECT_DOUBLE_EQ(r.Guides[0].At, 4.0);
    EXPECT_DOUBLE_EQ(r.Guides[0].Low, 2.0);
    EXPECT_DOUBLE_EQ(r.Guides[0].High, 25.0);
}

TEST(SnapGuides, AllLinesTheFrameLiesOnAreShown)
{
    // Same width as the other box: left and right edge both meet one, and the centre.
    const TSnapTargets targets(Others, Paper);
    const TSnapResult r = targets.Snap(Frame(4.03, 3.0, 4.0, 1.0), 0.1);
    EXPECT_TRUE(r.SnappedX);
    EXPECT_EQ(r.Guides.size(), 3u);
}

TEST(SnapGuides, ALandedEdgeIsTheOthersEdgeExactly)
{
    const TSnapTargets targets({TFRect{4.1, 12.3, 8.7, 10.3}}, Paper);
    const TFRect moved = Frame(8.73, 3.0, 2.0, 1.0);
    const TSnapResult r = targets.Snap(moved, 0.1);
    ASSERT_TRUE(r.SnappedX);
    EXPECT_DOUBLE_EQ(moved.Left + r.Offset.X, 8.7);
}

// Two boxes move together: A 1..2 x 20..21, B 5..6 x 3..4 (their common frame 1..6 x 3..21).
const std::vector<TFRect> Pair{TFRect{1.0, 21.0, 2.0, 20.0}, TFRect{5.0, 4.0, 6.0, 3.0}};

// Where the pointer puts the pair's common frame.
TFRect PairAt(double left, double bottom) { return Frame(left, bottom, 5.0, 18.0); }

TEST(SnapGuides, AnInnerBoxOfTheMovedOnesSnapsAndItsGuideSpansThatBox)
{
    // B's left edge 0.02 right of the other's right edge; no edge of the common frame
    // is near a line.
    TSnapTargets targets({TFRect{4.0, 11.5, 4.95, 10.0}}, Paper);
    targets.SetMoving(Pair);
    const TSnapResult r = targets.Snap(PairAt(0.97, 3.0), 0.1);
    ASSERT_TRUE(r.SnappedX);
    EXPECT_FALSE(r.SnappedY);
    EXPECT_NEAR(r.Offset.X, -0.02, 1e-12);
    ASSERT_EQ(r.Guides.size(), 1u);
    EXPECT_NEAR(r.Guides[0].At, 4.95, 1e-12);
    EXPECT_DOUBLE_EQ(r.Guides[0].Low, 3.0) << "from B's bottom";
    EXPECT_DOUBLE_EQ(r.Guides[0].High, 11.5) << "to the other's top, not to A's";
}

TEST(SnapGuides, TheMovedBoxesCommonFrameCentresOnThePaper)
{
    // The common frame's centre 0.03 right of the paper's centre line (10.5); no box's
    // own edge or centre is near one.
    TSnapTargets targets({}, Paper);
    targets.SetMoving(Pair);
    const TSnapResult r = targets.Snap(PairAt(8.03, 3.0), 0.1);
    ASSERT_TRUE(r.SnappedX);
    EXPECT_NEAR(r.Offset.X, -0.03, 1e-12);
}

TEST(SnapGuides, ARowOfMovedBoxesOnOneLineShowsOneGuideOverAllOfThem)
{
    // Ten boxes 1 x 1 in a row, 2 cm apart; their bottoms 0.04 above the other's top.
    std::vector<TFRect> row;
    for (int i = 0; i < 10; ++i)
        row.push_back(Frame(1.0 + 2.0 * i, 5.0, 1.0, 1.0));
    TSnapTargets targets({TFRect{30.0, 3.0, 31.0, 2.0}}, TFPoint{50.0, 50.0});
    targets.SetMoving(row);
    const TSnapResult r = targets.Snap(Frame(1.3, 3.04, 19.0, 1.0), 0.1);
    ASSERT_TRUE(r.SnappedY);
    EXPECT_FALSE(r.SnappedX);
    ASSERT_EQ(r.Guides.size(), 1u);
    EXPECT_FALSE(r.Guides[0].Vertical);
    EXPECT_DOUBLE_EQ(r.Guides[0].At, 3.0);
    EXPECT_DOUBLE_EQ(r.Guides[0].Low, 1.3);
    EXPECT_DOUBLE_EQ(r.Guides[0].High, 31.0);
}

} // namespace

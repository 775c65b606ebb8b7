/*
 * Checks the selection of boxes, kept as list indices in the order they were selected, without
 * repeats or negative ones. The first index has a special place, so order counts as part of the
 * selection. Each change reports whether anything became different, and the selection can follow
 * the box list when a box is deleted or the list gets shorter.
 */
#include "sheet/BoxSelection.h"
#include <gtest/gtest.h>

namespace {

using TList = std::vector<int>;

TBoxSelection Selected(const TList &items)
{
    TBoxSelection s;
    s.Set(items);
    return s;
}

TEST(BoxSelection, KeepsTheOrderOfSelecting)
{
    TBoxSelection s;
    EXPECT_TRUE(s.Empty());
    // -1 stands for no box, which is also why -1 can't be added.
    EXPECT_EQ(s.First(), -1);
    EXPECT_TRUE(s.Add(5));
    EXPECT_TRUE(s.Add(2));
    EXPECT_TRUE(s.Add(9));
    EXPECT_FALSE(s.Add(2)) << "a box is selected once";
    EXPECT_FALSE(s.Add(-1));
    EXPECT_EQ(s.Indices(), (TList{5, 2, 9}));
    EXPECT_EQ(s.InListOrder(), (TList{2, 5, 9}));
    EXPECT_EQ(s.First(), 5);
    EXPECT_EQ(s.Count(), 3);
    EXPECT_TRUE(s.Contains(9));
    EXPECT_FALSE(s.Contains(3));
}

TEST(BoxSelection, ToggleRemoveAndClearSayWhetherItChanged)
{
    TBoxSelection s = Selected({1, 4});
    EXPECT_TRUE(s.Toggle(4));
    EXPECT_EQ(s.Indices(), (TList{1}));
    // Toggling a box that is not selected puts it at the end, so the first stays the first.
    EXPECT_TRUE(s.Toggle(7));
    EXPECT_EQ(s.Indices(), (TList{1, 7}));
    EXPECT_FALSE(s.Remove(3));
    EXPECT_TRUE(s.Remove(1));
    EXPECT_EQ(s.First(), 7) << "the next selected becomes the first";
    EXPECT_TRUE(s.Clear());
    EXPECT_FALSE(s.Clear());
}

TEST(BoxSelection, SetDropsRepeatsAndNegativesKeepingTheOrder)
{
    TBoxSelection s;
    // -2 and the second 3 are dropped; the first 3 keeps its place.
    EXPECT_TRUE(s.Set({3, -2, 1, 3, 0}));
    EXPECT_EQ(s.Indices(), (TList{3, 1, 0}));
    EXPECT_FALSE(s.Set({3, 1, 0})) << "the same selection again is no change";
    EXPECT_TRUE(s.Set({0, 1, 3})) << "another order is another first";
}

struct TFollowCase
{
    const char *name;
    TList before;
    int removed;
    TList after;
};

void PrintTo(const TFollowCase &c, std::ostream *os) { *os << c.name; }

class FollowsDeletes : public ::testing::TestWithParam<TFollowCase>
{
};

TEST_P(FollowsDeletes, ShiftsHigherIndices)
{
    const TFollowCase &c = GetParam();
    TBoxSelection s = Selected(c.before);
    // Forget reports a change even when indices only shift and no selected box is lost.
    EXPECT_EQ(s.Forget(c.removed), c.before != c.after);
    EXPECT_EQ(s.Indices(), c.after);
}

// SelectedBoxRemoved traced: 4 leaves the selection, 6 moves down to 5 and 1 stays, giving {1, 5}.
INSTANTIATE_TEST_SUITE_P(
    Cases, FollowsDeletes,
    ::testing::Values(TFollowCase{"SelectedBoxRemoved", {4, 1, 6}, 4, {1, 5}},
                      TFollowCase{"BoxBelowAllRemoved", {4, 1, 6}, 0, {3, 0, 5}},
                      TFollowCase{"BoxAboveAllRemoved", {4, 1, 6}, 7, {4, 1, 6}},
                      TFollowCase{"BoxBetweenRemoved", {4, 1, 6}, 2, {3, 1, 5}},
                      TFollowCase{"NoBox", {4, 1}, -1, {4, 1}}),
    [](const ::testing::TestParamInfo<TFollowCase> &i) { return std::string(i.param.name); });

TEST(BoxSelection, ClampToDropsIndicesPastTheList)
{
    TBoxSelection s = Selected({8, 2, 5, 3});
    // A list of 5 boxes has the indices 0 to 4, so 8 goes and so does 5.
    EXPECT_TRUE(s.ClampTo(5));
    EXPECT_EQ(s.Indices(), (TList{2, 3}));
    EXPECT_FALSE(s.ClampTo(5));
    EXPECT_TRUE(s.ClampTo(0));
    EXPECT_TRUE(s.Empty());
}

} // namespace

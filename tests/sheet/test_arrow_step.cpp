/*
 * Checks how far an arrow key moves the selection and how that move is cut short at the edge of
 * the paper. ArrowStepCm turns the grid and two flags into a step in centimetres. KeptOnPaper
 * takes the selection's bounds, the wanted move and the paper's size, and gives back the part of
 * the move that still fits.
 */
#include "sheet/ArrowStep.h"
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(ArrowStep, GridStepCentimetreAndTenthOfAMillimetre)
{
    EXPECT_DOUBLE_EQ(ArrowStepCm(2, false, false), 0.2);
    EXPECT_DOUBLE_EQ(ArrowStepCm(5, false, false), 0.5);
    EXPECT_DOUBLE_EQ(ArrowStepCm(0, false, false), 0.1) << "a grid below 1 mm counts as 1 mm";
    EXPECT_DOUBLE_EQ(ArrowStepCm(2, true, false), 1.0);
    EXPECT_DOUBLE_EQ(ArrowStepCm(2, false, true), 0.01);
    // With both flags set the fine step of 0.01 wins over the centimetre.
    EXPECT_DOUBLE_EQ(ArrowStepCm(2, true, true), 0.01);
}

struct TKeptCase
{
    const char *name;
    TFRect bounds;
    TFPoint delta, kept;
};

void PrintTo(const TKeptCase &c, std::ostream *os) { *os << c.name; }

class Kept : public ::testing::TestWithParam<TKeptCase>
{
};

TEST_P(Kept, TheSelectionStopsAtThePapersEdge)
{
    const TKeptCase &c = GetParam();
    const TFPoint k = KeptOnPaper(c.bounds, c.delta, TFPoint{21.0, 29.7});
    EXPECT_NEAR(k.X, c.kept.X, 1e-12);
    EXPECT_NEAR(k.Y, c.kept.Y, 1e-12);
}

// In StopsAtTheRight the right edge is at 20.5 on paper 21.0 wide, so 0.5 of the wanted 1.0 is
// left.
INSTANTIATE_TEST_SUITE_P(
    Cases, Kept,
    ::testing::Values(TKeptCase{"FreeInside", {5.0, 10.0, 8.0, 6.0}, {1.0, -1.0}, {1.0, -1.0}},
                      TKeptCase{"StopsAtTheRight", {5.0, 10.0, 20.5, 6.0}, {1.0, 0.0}, {0.5, 0.0}},
                      TKeptCase{"StopsAtTheBottom", {5.0, 10.0, 8.0, 0.1}, {0.0, -0.2}, {0.0, -0.1}},
                      TKeptCase{"NotFurtherOut", {-2.0, 10.0, 3.0, 6.0}, {-1.0, 0.0}, {0.0, 0.0}},
                      TKeptCase{"BackFromOutside", {-2.0, 10.0, 3.0, 6.0}, {1.0, 0.0}, {1.0, 0.0}}),
    [](const ::testing::TestParamInfo<TKeptCase> &i) { return std::string(i.param.name); });

} // namespace

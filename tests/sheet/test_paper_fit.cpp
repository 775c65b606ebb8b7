/*
 * Checks when a box counts as lying outside a 21.0 × 29.6 paper, and how the number of such boxes
 * is worded in German. Each table row becomes a box of the row's size, moved to the row's origin.
 */
#include "sheet/PaperFit.h"
#include <gtest/gtest.h>

namespace {

struct TFitCase
{
    const char *Name;
    TFPoint Orig, Size;
    bool Outside;
};

void PrintTo(const TFitCase &c, std::ostream *os) { *os << c.Name; }

class PaperFit : public ::testing::TestWithParam<TFitCase>
{
};

TEST_P(PaperFit, BoxOnA4Portrait)
{
    const TFitCase &c = GetParam();
    TEPSBox box(c.Size);
    box.Orig = c.Orig;
    EXPECT_EQ(LiesOutsidePaper(box, TFPoint{21.0, 29.6}), c.Outside);
}

// Origin plus size meets the far edges: 16 + 5 = 21 and 24.6 + 5 = 29.6 still fit, 16.004 + 5 =
// 21.004 is tolerated, 17 + 5 = 22 is outside.
const TFitCase FitTable[] = {
    {"Inside", {2, 3}, {5, 5}, false},
    {"OnTheRightAndTopEdge", {16, 24.6}, {5, 5}, false},
    {"OnTheEdgeWithinAHundredth", {16.004, 0}, {5, 5}, false},
    {"BeyondTheRightEdge", {17, 3}, {5, 5}, true},
    {"BeyondTheTopEdge", {2, 25}, {5, 5}, true},
    {"LeftOfThePaper", {-0.5, 3}, {5, 5}, true},
    {"BelowThePaper", {2, -1}, {5, 5}, true},
    {"LargerThanThePaper", {0, 0}, {30, 30}, true},
};

INSTANTIATE_TEST_SUITE_P(Boxes, PaperFit, ::testing::ValuesIn(FitTable),
                         [](const ::testing::TestParamInfo<TFitCase> &info) { return std::string(info.param.Name); });

TEST(PaperFitNotice, CountsInWords)
{
    EXPECT_EQ(OutsideNotice(0), "");
    EXPECT_EQ(OutsideNotice(1), "1 Box liegt außerhalb des Papiers");
    EXPECT_EQ(OutsideNotice(3), "3 Boxen liegen außerhalb des Papiers");
}

} // namespace

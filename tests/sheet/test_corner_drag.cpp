/*
 * Checks how a picture's size follows the pointer while one corner of its frame is dragged.
 * CornerDraggedBox gives back a new box whose opposite corner is where it was, and BoxFrame turns
 * that box into the frame the tests compare. The sides follow the pointer separately or keep their
 * ratio, on a grid or without one. Texts can't be resized this way.
 */
#include "sheet/BoxGeometry.h"
#include "sheet/CornerDrag.h"
#include "ScaledPictureBox.h"
#include <gtest/gtest.h>
#include <string>

namespace {

struct TDragCase
{
    const char *name;
    TEPSBox start;
    TBoxCorner corner;
    // Where the dragged corner is asked to go, in paper coordinates.
    TFPoint pointer;
    // True lets width and height follow the pointer separately; false keeps their ratio, and the
    // side that asks for the larger factor decides.
    bool free;
    // Step in centimetres for the corner's travel, counted from where it started; 0 means no grid.
    double grid;
    TFRect frame; // expected frame on the paper
};

void PrintTo(const TDragCase &c, std::ostream *os) { *os << c.name; }

class CornerDrag : public ::testing::TestWithParam<TDragCase>
{
};

TEST_P(CornerDrag, TheOppositeCornerStays)
{
    const TDragCase &c = GetParam();
    const TEPSBox b = CornerDraggedBox(c.start, c.corner, c.pointer, c.free, c.grid);
    const TFRect f = BoxFrame(b);
    EXPECT_NEAR(f.Left, c.frame.Left, 1e-9);
    EXPECT_NEAR(f.Right, c.frame.Right, 1e-9);
    EXPECT_NEAR(f.Bottom, c.frame.Bottom, 1e-9);
    EXPECT_NEAR(f.Top, c.frame.Top, 1e-9);
    // Only the factors and Orig may change, so that the turn and the picture's own size survive a
    // drag.
    EXPECT_EQ(b.Rotation, c.start.Rotation);
    EXPECT_EQ(b.Size.X, c.start.Size.X) << "the natural size is the file's";
}

// Frames: {Left, Top, Right, Bottom}. The start frame of ScaledPictureBox(1, 1, 0) is 5..9 x 7..9.
INSTANTIATE_TEST_SUITE_P(
    Cases, CornerDrag,
    ::testing::Values(
        TDragCase{"TopRightDoublesWithAspect", ScaledPictureBox(1, 1, 0), bcTopRight, {13.0, 9.5}, false, 0.0, {5, 11, 13, 7}},
        // Height leads here: the pointer asks for 3 of 2 cm, the width follows to 6.
        TDragCase{"TheLeadingSideDecides", ScaledPictureBox(1, 1, 0), bcTopRight, {9.5, 10.0}, false, 0.0, {5, 10, 11, 7}},
        TDragCase{"BottomLeftKeepsTopRight", ScaledPictureBox(1, 1, 0), bcBottomLeft, {3.0, 5.0}, false, 0.0, {1, 9, 9, 5}},
        TDragCase{"TopLeftKeepsBottomRight", ScaledPictureBox(1, 1, 0), bcTopLeft, {7.0, 8.0}, false, 0.0, {7, 8, 9, 7}},
        TDragCase{"FreeTakesBothSides", ScaledPictureBox(1, 1, 0), bcTopRight, {12.0, 8.0}, true, 0.0, {5, 8, 12, 7}},
        // Travel 2.96 rounds to 3 cm on a 0.2 cm grid... and 0.64 to 0.6.
        TDragCase{"FreeOnTheGrid", ScaledPictureBox(1, 1, 0), bcTopRight, {11.96, 9.64}, true, 0.2, {5, 9.6, 11.96 + 0.04, 7}},
        TDragCase{"KeptAspectOnTheGrid", ScaledPictureBox(1, 1, 0), bcTopRight, {12.97, 9.1}, false, 0.2, {5, 11, 13, 7}},
        TDragCase{"NeverBelowATenth", ScaledPictureBox(1, 1, 0), bcTopRight, {0.0, 0.0}, true, 0.0, {5, 7.1, 5.1, 7}},
        TDragCase{"NeverPastTheOppositeCorner", ScaledPictureBox(1, 1, 0), bcBottomRight, {-50.0, 80.0}, false, 0.0,
                  {5, 9, 5.2, 8.9}},
        // Turned a quarter: the frame is 2 x 4, and stays upright in its aspect.
        TDragCase{"TurnedPicture", ScaledPictureBox(1, 1, 90), bcTopRight, {9.0, 12.0}, false, 0.0, {5, 15, 9, 7}},
        TDragCase{"UnequalFactorsKeepTheirRatio", ScaledPictureBox(2, 0.5, 0), bcTopRight, {21.0, 8.0}, false, 0.0,
                  {5, 9, 21, 7}}),
    [](const ::testing::TestParamInfo<TDragCase> &i) { return std::string(i.param.name); });

TEST(CornerDrag, ATextIsLeftAsItWas)
{
    TEPSBox text(TFPoint{3.0, 1.0});
    text.BoxTyp = btText;
    text.Orig = TFPoint{2.0, 2.0};
    const TEPSBox b = CornerDraggedBox(text, bcTopRight, TFPoint{10.0, 10.0}, false, 0.0);
    EXPECT_EQ(b, text);
}

TEST(CornerDrag, KeptAspectScalesBothFactorsAlike)
{
    // The frame is 8 x 1, and the pointer asks for 16 x 1. The width's factor 2 is larger than the
    // height's 1, so both factors double, 2 to 4 and 0.5 to 1.
    const TEPSBox b = CornerDraggedBox(ScaledPictureBox(2, 0.5, 0), bcTopRight, TFPoint{21.0, 8.0}, false, 0.0);
    EXPECT_NEAR(b.XScale, 4.0, 1e-12);
    EXPECT_NEAR(b.YScale, 1.0, 1e-12);
}

} // namespace

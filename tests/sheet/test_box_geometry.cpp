/*
 * Checks the arithmetic that places a box on the paper: its natural size, factors and quarter
 * turns give the size it fills, the frame around it and the place of its corners. The tests start
 * from ScaledPictureBox, a picture of 4 x 2 cm with Orig at (5, 7), and change it through the
 * functions that turn, scale, size and move a box. Texts follow rules of their own: a free angle
 * about Orig, and no factors. Damaged values must fall back to defaults before they reach any of
 * this.
 */
#include "sheet/BoxGeometry.h"
#include "ScaledPictureBox.h"
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

struct TPlaced
{
    const char *name;
    double sx, sy;
    int rotation;
    TFPoint placed;      // width and height on the paper
    TFPoint lowerLeft;   // where the picture's own lower left corner lands, from Orig
    TFPoint upperRight;  // where its own upper right corner lands, from Orig
};

void PrintTo(const TPlaced &c, std::ostream *os) { *os << c.name; }

class Placed : public ::testing::TestWithParam<TPlaced>
{
};

// The corners are reached by two ways that must agree: PaperPoint maps a point of the picture
// itself, TurnedOffset gives the shift of its lower left corner directly.
TEST_P(Placed, FillsTheBoxFromOrig)
{
    const TPlaced &c = GetParam();
    const TEPSBox box = ScaledPictureBox(c.sx, c.sy, c.rotation);
    const TFPoint size = PlacedSize(box);
    EXPECT_NEAR(size.X, c.placed.X, 1e-12);
    EXPECT_NEAR(size.Y, c.placed.Y, 1e-12);

    // Offs is the picture's lower left corner in its own coordinates, so it and Offs + Size are
    // the two corners to map. Orig is subtracted because the table counts from there.
    const TFPoint ll = PaperPoint(box, box.Offs);
    const TFPoint ur = PaperPoint(box, TFPoint{box.Offs.X + box.Size.X, box.Offs.Y + box.Size.Y});
    EXPECT_NEAR(ll.X - box.Orig.X, c.lowerLeft.X, 1e-12);
    EXPECT_NEAR(ll.Y - box.Orig.Y, c.lowerLeft.Y, 1e-12);
    EXPECT_NEAR(ur.X - box.Orig.X, c.upperRight.X, 1e-12);
    EXPECT_NEAR(ur.Y - box.Orig.Y, c.upperRight.Y, 1e-12);
    EXPECT_NEAR(TurnedOffset(box).X, c.lowerLeft.X, 1e-12);
    EXPECT_NEAR(TurnedOffset(box).Y, c.lowerLeft.Y, 1e-12);

    // The frame is the box the picture fills, its lower left corner Orig.
    const TFRect frame = BoxFrame(box);
    EXPECT_DOUBLE_EQ(frame.Left, box.Orig.X);
    EXPECT_DOUBLE_EQ(frame.Bottom, box.Orig.Y);
    EXPECT_NEAR(frame.Right, box.Orig.X + c.placed.X, 1e-12);
    EXPECT_NEAR(frame.Top, box.Orig.Y + c.placed.Y, 1e-12);
}

std::string PlacedName(const ::testing::TestParamInfo<TPlaced> &info) { return info.param.name; }

// LeftUnequal traced: factors 2 and 0.5 make 4 x 2 into 8 x 1, and the quarter turn to the left
// makes that 1 x 8. The picture's lower left corner then lies at the right, (1, 0), and its upper
// right corner at the upper left, (0, 8).
INSTANTIATE_TEST_SUITE_P(
    Turns, Placed,
    ::testing::Values(TPlaced{"Natural", 1, 1, 0, {4, 2}, {0, 0}, {4, 2}},
                      TPlaced{"Quarter", 0.25, 0.25, 0, {1, 0.5}, {0, 0}, {1, 0.5}},
                      TPlaced{"TwoAndAHalf", 2.5, 2.5, 0, {10, 5}, {0, 0}, {10, 5}},
                      TPlaced{"Unequal", 2, 0.5, 0, {8, 1}, {0, 0}, {8, 1}},
                      TPlaced{"Left", 1, 1, 90, {2, 4}, {2, 0}, {0, 4}},
                      TPlaced{"LeftUnequal", 2, 0.5, 90, {1, 8}, {1, 0}, {0, 8}},
                      TPlaced{"UpsideDown", 2.5, 2.5, 180, {10, 5}, {10, 5}, {0, 0}},
                      TPlaced{"UpsideDownUnequal", 2, 0.5, 180, {8, 1}, {8, 1}, {0, 0}},
                      TPlaced{"Right", 0.25, 0.25, 270, {0.5, 1}, {0, 1}, {0.5, 0}},
                      TPlaced{"RightUnequal", 2, 0.5, 270, {1, 8}, {0, 8}, {1, 0}}),
    PlacedName);

TEST(BoxGeometry, DamagedValuesTakeTheDefaults)
{
    EXPECT_EQ(ValidBoxScale(0.0), 1.0);
    EXPECT_EQ(ValidBoxScale(-2.0), 1.0);
    EXPECT_EQ(ValidBoxScale(100.5), 1.0);
    EXPECT_EQ(ValidBoxScale(std::numeric_limits<double>::infinity()), 1.0);
    EXPECT_EQ(ValidBoxScale(std::numeric_limits<double>::quiet_NaN()), 1.0);
    EXPECT_EQ(ValidBoxScale(100.0), 100.0);
    EXPECT_EQ(ValidBoxScale(0.001), 0.001);
    // A factor below the smallest is not raised to it here but replaced by 1, unlike in ScaleBox,
    // which goes to the nearest limit.
    EXPECT_EQ(ValidBoxScale(0.0004), 1.0);
    EXPECT_EQ(ValidRotation(45), 0);
    EXPECT_EQ(ValidRotation(-90), 0);
    EXPECT_EQ(ValidRotation(360), 0);
    EXPECT_EQ(ValidRotation(270), 270);
    // Angles are brought into the range from 0 up to but not including 360, so two full turns are
    // 0.
    EXPECT_EQ(NormalAngle(-90.0), 270.0);
    EXPECT_EQ(NormalAngle(720.0), 0.0);
    EXPECT_EQ(NormalAngle(std::numeric_limits<double>::quiet_NaN()), 0.0);
    // A damaged value in the model counts as its default.
    TEPSBox box = ScaledPictureBox(-3, 1, 45);
    // The factor -3 counts as 1 and the rotation 45 as 0, which leaves the natural 4 x 2.
    EXPECT_EQ(PlacedSize(box), (TFPoint{4, 2}));
}

TEST(BoxGeometry, ATurnKeepsTheCentre)
{
    // Placed 8 x 1 from (5, 7), its centre is (9, 7.5). A quarter turn makes it 1 x 8, so Orig has
    // to move to (8.5, 3.5) for the centre to stay.
    TEPSBox box = ScaledPictureBox(2, 0.5, 0);
    const TFRect before = BoxFrame(box);
    for (int turn : {1, 1, -1, 2, -3, 5}) {
        TurnBox(box, turn);
        const TFRect after = BoxFrame(box);
        EXPECT_NEAR((after.Left + after.Right) / 2, (before.Left + before.Right) / 2, 1e-12);
        EXPECT_NEAR((after.Top + after.Bottom) / 2, (before.Top + before.Bottom) / 2, 1e-12);
    }
    EXPECT_EQ(box.Rotation, 90); // 1 + 1 - 1 + 2 - 3 + 5 quarter turns
    // Back upright, Orig must be where it began: the turns may not add up to a drift.
    TurnBox(box, -1);
    EXPECT_EQ(box.Rotation, 0);
    EXPECT_NEAR(box.Orig.X, 5.0, 1e-12);
    EXPECT_NEAR(box.Orig.Y, 7.0, 1e-12);
}

TEST(BoxGeometry, ASizeChangeKeepsOrig)
{
    TEPSBox box = ScaledPictureBox(1, 1, 90);
    // The factors belong to the picture's own axes: 4 x 3 = 12 and 2 x 0.5 = 1, which the quarter
    // turn shows as 1 wide and 12 high.
    ScaleBox(box, 3, 0.5);
    EXPECT_EQ(box.Orig, (TFPoint{5, 7}));
    EXPECT_EQ(PlacedSize(box), (TFPoint{1, 12}));
    // Width and height on the paper: turned sideways, the picture's height is the width.
    SizeBox(box, 6, 2);
    EXPECT_EQ(box.Orig, (TFPoint{5, 7}));
    EXPECT_NEAR(PlacedSize(box).X, 6, 1e-12);
    EXPECT_NEAR(PlacedSize(box).Y, 2, 1e-12);
    // The paper width 6 is made from the picture's height 2, hence YScale 3; the paper height 2
    // from its width 4, hence XScale 0.5.
    EXPECT_NEAR(box.XScale, 0.5, 1e-12);
    EXPECT_NEAR(box.YScale, 3, 1e-12);
    // Only a height: the width keeps its factor.
    SizeBox(box, 0, 4);
    EXPECT_NEAR(box.YScale, 3, 1e-12);
    EXPECT_NEAR(box.XScale, 1, 1e-12);
    // Too large a factor is the largest, an unusable one keeps the box's.
    ScaleBox(box, 1000, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(box.XScale, MaxBoxScale);
    EXPECT_EQ(box.YScale, 3);
    // A tiny positive factor is raised to the smallest, while 0 is unusable and leaves YScale at
    // 3.
    ScaleBox(box, 1e-9, 0);
    EXPECT_EQ(box.XScale, MinBoxScale);
    EXPECT_EQ(box.YScale, 3);
}

TEST(BoxGeometry, FitKeepsTheAspectInsideTheSpace)
{
    // The box's present factors must not matter: the fit starts from the natural 4 x 2, not from
    // the 8 x 1 it fills now.
    TEPSBox box = ScaledPictureBox(2, 0.5, 0);
    EXPECT_NEAR(FitScale(box, 10, 10), 2.5, 1e-12);  // 4 x 2 into 10 x 10: the width rules
    EXPECT_NEAR(FitScale(box, 10, 1), 0.5, 1e-12);   // the height rules
    box.Rotation = 90;                                 // 2 x 4 on the paper
    EXPECT_NEAR(FitScale(box, 10, 10), 2.5, 1e-12);
    EXPECT_NEAR(FitScale(box, 1, 10), 0.5, 1e-12);
    EXPECT_EQ(FitScale(box, 1e6, 1e6), MaxBoxScale);
    // Without any width to fit into, the answer is the natural size.
    EXPECT_EQ(FitScale(box, 0, 10), 1.0);
}

struct TTurnedText
{
    const char *name;
    double angle;
    TFRect frame; // from Orig
};

void PrintTo(const TTurnedText &c, std::ostream *os) { *os << c.name; }

class TurnedText : public ::testing::TestWithParam<TTurnedText>
{
};

// The text is 4 x 1 and turns about Orig, its lower left corner when upright, so the frame can
// reach to the left of Orig or below it.
TEST_P(TurnedText, FrameIsTheTurnedTextsBoundingBox)
{
    const TTurnedText &c = GetParam();
    TEPSBox text(TFPoint{4.0, 1.0});
    text.BoxTyp = btText;
    text.Orig = TFPoint{10, 20};
    TurnText(text, c.angle);
    // Texts keep their size whatever the factors say.
    text.XScale = 3;
    // A picture's quarter turn does not count for a text either; the expected frames follow from
    // the angle alone.
    text.Rotation = 90;
    const TFRect f = BoxFrame(text);
    EXPECT_NEAR(f.Left - 10, c.frame.Left, 1e-9);
    EXPECT_NEAR(f.Right - 10, c.frame.Right, 1e-9);
    EXPECT_NEAR(f.Bottom - 20, c.frame.Bottom, 1e-9);
    EXPECT_NEAR(f.Top - 20, c.frame.Top, 1e-9);
    // Moving the frame moves the origin with it.
    MoveFrameTo(text, TFPoint{0, 0});
    // With the frame's corner at (0, 0), Orig lies as far inside as the frame reached beyond it:
    // for Thirty, Left is -0.5 and Orig.X becomes 0.5.
    EXPECT_NEAR(text.Orig.X, -c.frame.Left, 1e-9);
    EXPECT_NEAR(text.Orig.Y, -c.frame.Bottom, 1e-9);
}

std::string TextName(const ::testing::TestParamInfo<TTurnedText> &info) { return info.param.name; }

const double c30 = std::cos(M_PI / 6), s30 = 0.5;

// Thirty traced: the far end of the baseline lies at 4 * c30 to the right, the upper left corner
// at -s30, and the upper right corner at the height 4 * s30 + c30, about 2.87. Orig itself stays
// the lowest point.
INSTANTIATE_TEST_SUITE_P(
    Angles, TurnedText,
    ::testing::Values(TTurnedText{"Upright", 0, {0, 1, 4, 0}},
                      TTurnedText{"Thirty", 30, {-s30, 4 * s30 + c30, 4 * c30, 0}},
                      TTurnedText{"Ninety", 90, {-1, 4, 0, 0}},
                      TTurnedText{"UpsideDown", 180, {-4, 0, 0, -1}},
                      TTurnedText{"MinusNinety", -90, {0, 0, 1, -4}}),
    TextName);

} // namespace

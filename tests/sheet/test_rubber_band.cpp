#include "sheet/BoxGeometry.h"
#include "sheet/RubberBand.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using TList = std::vector<int>;

// Boxes laid out for the band:
//   0: picture 2 x 1 at (1, 1)             frame 1..3 x 1..2
//   1: picture 2 x 1 at (5, 1), turned 90° and scaled 2: frame 5..7 x 1..5
//   2: text 3 x 0.5 at (10, 10), turned 90° about its origin: frame 9.5..10 x 10..13
TEPSList Boxes()
{
    TEPSList list;
    auto picture = [&list](TFPoint orig, double scale, int rotation) {
        auto b = std::make_unique<TEPSBox>(TFPoint{2.0, 1.0});
        b->BoxTyp = btBoundingBox;
        b->Orig = orig;
        b->XScale = b->YScale = scale;
        b->Rotation = rotation;
        list.Add(QStringLiteral("/p.eps"), std::move(b));
    };
    picture({1.0, 1.0}, 1.0, 0);
    picture({5.0, 1.0}, 2.0, 90);
    auto text = std::make_unique<TEPSBox>(TFPoint{3.0, 0.5});
    text->BoxTyp = btText;
    text->Orig = TFPoint{10.0, 10.0};
    text->BFont.PSAngle = 90.0;
    list.Add(QStringLiteral("t"), std::move(text));
    return list;
}

struct TBandCase
{
    const char *name;
    TFPoint a, b; // corners, in any order
    bool contained;
    TList found;
};

void PrintTo(const TBandCase &c, std::ostream *os) { *os << c.name; }

class Band : public ::testing::TestWithParam<TBandCase>
{
};

TEST_P(Band, SelectsByTheFramesOnThePaper)
{
    const TBandCase &c = GetParam();
    const TEPSList list = Boxes();
    EXPECT_EQ(BoxesInBand(list, BandRect(c.a, c.b), c.contained), c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Band,
    ::testing::Values(
        TBandCase{"TouchesTheFirstCorner", {0.0, 0.0}, {1.5, 1.5}, false, {0}},
        TBandCase{"DrawnBackwardsTheSame", {1.5, 1.5}, {0.0, 0.0}, false, {0}},
        TBandCase{"AnEdgeTouchedIsEnough", {3.0, 0.0}, {4.0, 0.5}, false, {}},
        TBandCase{"TheEdgeItselfCounts", {3.0, 1.5}, {4.0, 4.0}, false, {0}},
        // The turned and doubled picture reaches up to 5 cm, its natural size would not.
        TBandCase{"TheScaledTurnedFrameIsHit", {5.5, 4.5}, {8.0, 8.0}, false, {1}},
        TBandCase{"ContainedNeedsTheWholeFrame", {0.0, 0.0}, {8.0, 4.9}, true, {0}},
        TBandCase{"ContainedAll", {0.0, 0.0}, {20.0, 20.0}, true, {0, 1, 2}},
        // The text turned about its origin lies left of it.
        TBandCase{"TheTurnedTextLeftOfItsOrigin", {9.4, 12.0}, {9.6, 12.5}, false, {2}},
        TBandCase{"NothingOnEmptyPaper", {14.0, 14.0}, {18.0, 18.0}, false, {}}),
    [](const ::testing::TestParamInfo<TBandCase> &i) { return std::string(i.param.name); });

} // namespace

// The size fields of a picture: cm and per cent of the natural size follow each
// other, and the lock keeps the ratio of the sides.
#include "sheet/SizeFields.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

// A picture of 10 × 4 cm at 100 %, now at 20 × 4 cm (200 % × 100 %).
const TFPoint Natural{10, 4};
// Must stay below Natural: both are set up in the order they stand in, and this one reads Natural.
// Its sides are 5:1 while the natural ones are 2.5:1, so the locked cases can tell which ratio is
// kept.
const TSizeFields Now = SizeFieldsForCm(Natural, 20, 4);

struct TEditCase
{
    const char *Name;
    TSizeField Field;
    double Value;
    bool Lock;
    // In the order width cm, height cm, width per cent, height per cent.
    TSizeFields Expected;
};
void PrintTo(const TEditCase &c, std::ostream *os) { *os << c.Name; }

class SizeFieldEdit : public testing::TestWithParam<TEditCase>
{
};

// Each case makes a single edit starting from Now, so no case depends on the result of another.
TEST_P(SizeFieldEdit, OtherFieldsFollow)
{
    const TEditCase &c = GetParam();
    const TSizeFields f = SizeFieldsAfterEdit(Now, Natural, c.Field, c.Value, c.Lock);
    EXPECT_NEAR(f.WidthCm, c.Expected.WidthCm, 1e-9);
    EXPECT_NEAR(f.HeightCm, c.Expected.HeightCm, 1e-9);
    EXPECT_NEAR(f.WidthPercent, c.Expected.WidthPercent, 1e-9);
    EXPECT_NEAR(f.HeightPercent, c.Expected.HeightPercent, 1e-9);
}

// The lock keeps the present 5:1 and not the natural ratio: a width of 100 % is 10 cm, the height
// becomes 10 / 5 = 2 cm and thus 50 %, not 100 %. Zero or a negative value gives no usable ratio,
// so it is stored in its own field and the other three stay as they were, even with the lock on.
INSTANTIATE_TEST_SUITE_P(
    Rules, SizeFieldEdit,
    testing::Values(TEditCase{"WidthInCmSetsItsPercent", sfWidthCm, 5, false, {5, 4, 50, 100}},
                    TEditCase{"HeightInCmSetsItsPercent", sfHeightCm, 6, false, {20, 6, 200, 150}},
                    TEditCase{"WidthInPercentSetsItsCm", sfWidthPercent, 25, false, {2.5, 4, 25, 100}},
                    TEditCase{"HeightInPercentSetsItsCm", sfHeightPercent, 50, false, {20, 2, 200, 50}},
                    TEditCase{"LockedWidthTakesTheHeightAlong", sfWidthCm, 10, true, {10, 2, 100, 50}},
                    TEditCase{"LockedHeightTakesTheWidthAlong", sfHeightCm, 8, true, {40, 8, 400, 200}},
                    TEditCase{"LockedPercentKeepsTheRatioOfTheSides", sfWidthPercent, 100, true, {10, 2, 100, 50}},
                    TEditCase{"ZeroChangesOnlyItsField", sfWidthCm, 0, true, {0, 4, 200, 100}},
                    TEditCase{"NegativeChangesOnlyItsField", sfHeightPercent, -5, true, {20, 4, 200, -5}}),
    [](const testing::TestParamInfo<TEditCase> &info) { return std::string(info.param.Name); });

TEST(SizeFields, PercentOfTheNaturalSize)
{
    // 2 of 8 cm is 25 % and 5 of 2 cm is 250 %; each side is measured against its own natural
    // length.
    const TSizeFields f = SizeFieldsForCm({8, 2}, 2, 5);
    EXPECT_DOUBLE_EQ(f.WidthPercent, 25);
    EXPECT_DOUBLE_EQ(f.HeightPercent, 250);
}

struct TLimitCase
{
    const char *Name;
    double WidthPercent;
    double HeightPercent;
    // True when SizeFieldsProblem returns an empty string, which means that the size is accepted.
    bool Taken;
};
void PrintTo(const TLimitCase &c, std::ostream *os) { *os << c.Name; }

class SizeFieldLimits : public testing::TestWithParam<TLimitCase>
{
};

TEST_P(SizeFieldLimits, FactorsABoxKeeps)
{
    // Only the percentages are filled in, since the verdict depends on them.
    TSizeFields f;
    f.WidthPercent = GetParam().WidthPercent;
    f.HeightPercent = GetParam().HeightPercent;
    EXPECT_EQ(SizeFieldsProblem(f).isEmpty(), GetParam().Taken);
}

// Both limits belong to the allowed range: 0.1 and 10000 pass, 0.09 and 10001 do not. The bad
// value stands sometimes in the width and sometimes in the height, next to a valid 100, so one bad
// side must be enough for a refusal.
INSTANTIATE_TEST_SUITE_P(Limits, SizeFieldLimits,
                         testing::Values(TLimitCase{"Natural", 100, 100, true},
                                         TLimitCase{"SmallestFactor", 0.1, 100, true},
                                         TLimitCase{"LargestFactor", 100, 10000, true},
                                         TLimitCase{"BelowTheSmallest", 0.09, 100, false},
                                         TLimitCase{"AboveTheLargest", 10001, 100, false},
                                         TLimitCase{"Zero", 0, 100, false},
                                         TLimitCase{"Negative", 100, -1, false}),
                         [](const testing::TestParamInfo<TLimitCase> &info) { return std::string(info.param.Name); });

} // namespace

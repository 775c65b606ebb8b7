/*
 * Checks that RowPlaces sets boxes side by side from a start point and begins a new row above when
 * the next one would pass the paper's width.
 */
#include "sheet/BoxPlacement.h"
#include <gtest/gtest.h>

namespace {

TEST(BoxPlacement, RowsFromTheStartWithoutCoveringEachOther)
{
    struct Case
    {
        const char *name;
        std::vector<TFPoint> sizes;
        std::vector<TFPoint> places;
    };
    // Start (5, 4), paper 20 wide, 0.5 apart.
    const Case cases[] = {
        {"none", {}, {}},
        {"one row", {{4, 3}, {6, 2}}, {{5, 4}, {9.5, 4}}},
        {"the third begins a row above the tallest", {{4, 3}, {6, 5}, {8, 1}}, {{5, 4}, {9.5, 4}, {5, 9.5}}},
        {"a box wider than the paper keeps its row", {{30, 2}, {1, 1}}, {{5, 4}, {5, 6.5}}},
        {"exactly up to the edge", {{7, 1}, {7.5, 1}}, {{5, 4}, {12.5, 4}}},
    };
    for (const Case &c : cases) {
        // In the third case the last box would start at 16 and end at 24, beyond 20. It goes back
        // to 5, at the height 4 + 5 + 0.5 = 9.5, above the tallest box of the row.
        const std::vector<TFPoint> got = RowPlaces(TFPoint{5, 4}, c.sizes, 20.0, 0.5);
        ASSERT_EQ(got.size(), c.places.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_DOUBLE_EQ(got[i].X, c.places[i].X) << c.name << " box " << i;
            EXPECT_DOUBLE_EQ(got[i].Y, c.places[i].Y) << c.name << " box " << i;
        }
    }
}

} // namespace

// How a text with "^"/"_" markers falls into raised and lowered pieces.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "util/TextMarkup.h"

namespace {

struct MarkupCase
{
    const char *Name;
    const char *Text;
    std::vector<std::pair<std::string, int>> Pieces; // text and level
};

void PrintTo(const MarkupCase &c, std::ostream *out) { *out << c.Name << " \"" << c.Text << '"'; }

class Markup : public ::testing::TestWithParam<MarkupCase>
{
};

TEST_P(Markup, SplitsIntoPieces)
{
    const MarkupCase &c = GetParam();
    std::vector<std::pair<std::string, int>> got;
    for (const TMarkupPiece &p : SplitMarkup(QString::fromUtf8(c.Text)))
        got.emplace_back(p.Text.toStdString(), p.Level);
    EXPECT_EQ(got, c.Pieces);

    // The pieces hold every character but the markers, in order.
    std::string joined;
    for (const auto &p : got)
        joined += p.first;
    EXPECT_EQ(joined, WithoutMarkers(QString::fromUtf8(c.Text)).toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Markup,
    ::testing::Values(MarkupCase{"Plain", "Bild 1", {{"Bild 1", 0}}},
                      MarkupCase{"Empty", "", {}},
                      MarkupCase{"Square", "m^2_", {{"m", 0}, {"2", 1}, {"", 0}}},
                      MarkupCase{"Water", "H_2^O", {{"H", 0}, {"2", -1}, {"O", 0}}},
                      MarkupCase{"BackToBaseline", "a^b_c", {{"a", 0}, {"b", 1}, {"c", 0}}},
                      MarkupCase{"StepsAddUp", "a^b^c", {{"a", 0}, {"b", 1}, {"c", 2}}},
                      // Each marker opens a piece, also an empty one: it still advances.
                      MarkupCase{"DoubleMarker", "a^^b", {{"a", 0}, {"", 1}, {"b", 2}}},
                      MarkupCase{"LeadingMarker", "^x", {{"x", 1}}},
                      MarkupCase{"MarkerAlone", "_", {{"", -1}}},
                      MarkupCase{"PowerOfTen", "1,5·10^3_", {{"1,5·10", 0}, {"3", 1}, {"", 0}}}),
    [](const ::testing::TestParamInfo<MarkupCase> &info) { return std::string(info.param.Name); });

} // namespace

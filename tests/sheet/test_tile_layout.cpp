// Tiles of smaller paper for a large sheet: the paper, the overlap and how many
// tiles the grid needs.
#include "sheet/TileLayout.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

namespace {

struct TLayoutCase
{
    const char *Name;
    double SheetW, SheetH;
    const char *Paper;
    TTileOrientation Orientation;
    double Overlap;
    int Rows, Cols;
    bool Landscape;
};
void PrintTo(const TLayoutCase &c, std::ostream *os) { *os << c.Name; }

class TileLayoutCases : public ::testing::TestWithParam<TLayoutCase>
{};

TEST_P(TileLayoutCases, TilesAsTheGridNeeds)
{
    const TLayoutCase &c = GetParam();
    TTilePaper paper;
    ASSERT_EQ(ParseTilePaper(QString::fromLatin1(c.Paper), paper), QString());
    const TTileLayout l = LayoutTiles(c.SheetW, c.SheetH, paper, c.Orientation, c.Overlap);
    EXPECT_EQ(l.Rows, c.Rows);
    EXPECT_EQ(l.Cols, c.Cols);
    EXPECT_EQ(l.Landscape, c.Landscape);
    // The tiles cover the sheet: the last one reaches its far edges.
    EXPECT_GE((l.Cols - 1) * l.StepX + l.AreaWidth(), c.SheetW - 1e-9);
    EXPECT_GE((l.Rows - 1) * l.StepY + l.AreaHeight(), c.SheetH - 1e-9);
}

// The program's A formats: A4 21 x 29.6, A3 29.6 x 42, A0 84 x 118.4 cm; tiles lose
// 0.5 cm at each edge.
const TLayoutCase LayoutCases[] = {
    {"A0OnA4", 84.0, 118.4, "A4", toAuto, 1.0, 5, 5, false},
    {"A0OnA4Landscape", 84.0, 118.4, "A4", toLandscape, 1.0, 7, 4, true},
    {"A0OnA3", 84.0, 118.4, "A3", toAuto, 1.0, 3, 4, false},
    {"WideSheetTakesLandscape", 50.0, 20.0, "A4", toAuto, 1.0, 1, 2, true},
    {"TieIsPortrait", 20.0, 20.0, "A4", toAuto, 1.0, 1, 1, false},
    {"NoOverlap", 40.0, 28.6, "A4", toPortrait, 0.0, 1, 2, false},
    {"UserPaperInCm", 60.0, 40.0, "30x20", toPortrait, 1.0, 2, 4, false},
    {"Letter", 42.0, 54.0, "letter", toPortrait, 1.0, 3, 3, false},
};
INSTANTIATE_TEST_SUITE_P(Layouts, TileLayoutCases, ::testing::ValuesIn(LayoutCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(TileOptions, BadPaperAndOverlapAreRefusedWithAMessage)
{
    TTilePaper paper;
    for (const char *bad : {"A5", "", "21x", "x29", "0x0", "1x1", "Brief"})
        EXPECT_TRUE(ParseTilePaper(QString::fromLatin1(bad), paper).startsWith(QStringLiteral("Unbekanntes Papier")))
            << bad;
    ASSERT_EQ(ParseTilePaper(QStringLiteral("A4"), paper), QString());
    // Printable 20 x 28.6 cm: the overlap stays below 10 cm.
    for (double bad : {-0.1, 10.0, 25.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        EXPECT_EQ(TileOverlapProblem(paper, bad), QStringLiteral("Überlappung der Kacheln muss zwischen 0 und 9.9 cm liegen"))
            << bad;
    for (double good : {0.0, 1.0, 9.9})
        EXPECT_EQ(TileOverlapProblem(paper, good), QString()) << good;
}

} // namespace

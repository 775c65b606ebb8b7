/*
 * Pins down the values the sheet model derives and the rules of its box list. The geometry cases
 * set a format, pass the resulting PapSize to InitSheetGeometry and compare margins, ruler, grid
 * and footnote font with a table. The other tests each build a fresh sheet, box or list and cover
 * sizes, the footnote, the change mark, fonts and deletion. Several rely on a new TSheet being A4,
 * 21 x 29.6 cm.
 */
#include "sheet/EPSBox.h"
#include "sheet/PSFont.h"
#include "sheet/PaperFormat.h"
#include "sheet/Sheet.h"
#include <gtest/gtest.h>

namespace {

struct GeometryCase
{
    TPaperFormat format;
    TFPoint user;
    // The lengths are fixed fractions of the portrait height: left 1/40, top 1/120, schrift 1/80,
    // grob 1/200. For A4 that is 29.6 / 40 = 0.74 and 29.6 / 120 = 0.246667. left also stands for
    // the bottom margin and top for the right one.
    double left, top, schrift, grob, skala;
    int raster, footSize;
};

std::string CaseName(const GeometryCase &c)
{
    // The short name of the user format is "var.", and googletest does not accept a full stop in a
    // test name.
    return c.format == piUser ? std::string("User15x8") : PaperShortName(c.format).toStdString();
}
void PrintTo(const GeometryCase &c, std::ostream *os) { *os << CaseName(c); }

class SheetGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(SheetGeometry, DerivedFromPortraitHeight)
{
    const GeometryCase &c = GetParam();
    TSheet sheet;
    // Set before the format, so that the piUser row finds its 15 x 8 when the paper size is
    // settled.
    sheet.UserSize = c.user;
    sheet.SetPaperFormat(c.format);
    sheet.InitSheetGeometry(sheet.PapSize);
    EXPECT_NEAR(sheet.URand.Left, c.left, 1e-4);
    EXPECT_NEAR(sheet.URand.Bottom, c.left, 1e-4);
    EXPECT_NEAR(sheet.URand.Top, c.top, 1e-4);
    EXPECT_NEAR(sheet.URand.Right, c.top, 1e-4);
    EXPECT_NEAR(sheet.Lineal.Schrift, c.schrift, 1e-4);
    EXPECT_NEAR(sheet.Lineal.Grob, c.grob, 1e-4);
    // The scale steps are exact table values, so the tolerance is tight; the lengths above are
    // compared with figures rounded to six decimals.
    EXPECT_NEAR(sheet.Lineal.Skala, c.skala, 1e-9);
    EXPECT_EQ(sheet.Raster, c.raster);
    EXPECT_EQ(sheet.FootBox.BFont.PSSize, c.footSize);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SheetGeometry,
    ::testing::Values(
        GeometryCase{piA4, {21, 29.6}, 0.74, 0.246667, 0.37, 0.148, 2.0, 2, 10},
        GeometryCase{piA3, {21, 29.6}, 1.05, 0.35, 0.525, 0.21, 2.0, 2, 15},
        GeometryCase{piA2, {21, 29.6}, 1.48, 0.493333, 0.74, 0.296, 5.0, 5, 21},
        GeometryCase{piA1, {21, 29.6}, 2.1, 0.7, 1.05, 0.42, 5.0, 5, 30},
        GeometryCase{piA0, {21, 29.6}, 2.96, 0.986667, 1.48, 0.592, 10.0, 10, 42},
        // Height 8 cm: step 0.5 rounds (half to even) to a grid width of 0.
        GeometryCase{piUser, {15, 8}, 0.2, 0.066667, 0.1, 0.04, 0.5, 0, 3}),
    [](const ::testing::TestParamInfo<GeometryCase> &info) { return CaseName(info.param); });

TEST(SheetModel, A0SizeAndUserFallbacks)
{
    // A0 is four times the A4 size of 21 x 29.6 in each direction. The user size {1, 2} must have
    // no influence here.
    EXPECT_EQ(PaperFormatSize(piA0, {1, 2}), (TFPoint{84.0, 118.4}));
    EXPECT_EQ(PaperFormatSize(piUser, {15, 8}), (TFPoint{15, 8}));
    // A stored value outside the A formats is treated as the user size.
    EXPECT_EQ(PaperFormatSize(9, {15, 8}), (TFPoint{15, 8}));
    EXPECT_EQ(PaperShortName(piA4), "A4");
    EXPECT_EQ(PaperShortName(piUser), "var.");
}

TEST(SheetModel, GridWidthNeverBelowOneMillimetre)
{
    TSheet sheet;
    for (int raster : {-3, 0, 1, 7}) {
        sheet.Raster = raster;
        // A stored 0 is a real case, as the 8 cm high user sheet above yields it; GridWidth() then
        // gives 1.
        EXPECT_EQ(sheet.GridWidth(), raster < 1 ? 1 : raster);
    }
}

TEST(SheetModel, GeometryResetsFootnoteToSettings)
{
    TSheet sheet;
    sheet.FootPosX = 3.0;
    sheet.FootPosY = 1.5;
    sheet.FootBox.PSBoxName = "/home/u/poster.mzb";
    sheet.FootBox.Orig = {7, 7};
    sheet.FootBox.BFont.PSAngle = 90;
    sheet.SetPaperFormat(piA3);
    sheet.InitSheetGeometry(sheet.PapSize);
    EXPECT_EQ(sheet.FootBox.PSBoxName, "[neu]");
    EXPECT_EQ(sheet.FootBox.Orig, (TFPoint{3.0, 1.5}));
    EXPECT_EQ(sheet.FootBox.BFont.PSAngle, 90); // the angle is left alone
}

TEST(SheetModel, OrientationSwapsShownSizeAndMarksOnlyWithBoxes)
{
    TSheet sheet;
    sheet.QuerFormat = false;
    EXPECT_EQ(sheet.ShownSize(), (TFPoint{21.0, 29.6}));
    sheet.QuerFormat = true;
    EXPECT_EQ(sheet.ShownSize(), (TFPoint{29.6, 21.0}));

    // With an empty list a change of orientation is nothing worth saving, so chg stays false until
    // a box is there.
    sheet.MarkChangedIfBoxes();
    EXPECT_FALSE(sheet.chg);
    auto box = std::make_unique<TEPSBox>(TFPoint{10, 10});
    box->Orig = {3, 4};
    sheet.EPSList.Add("a.eps", std::move(box));
    sheet.MarkChangedIfBoxes();
    EXPECT_TRUE(sheet.chg);
    EXPECT_EQ(sheet.EPSList.Boxes(0)->Orig, (TFPoint{3, 4}));
}

TEST(SheetModel, FootPositionRangeFollowsTheShownSheet)
{
    // The range starts at 0.2 and ends 5 cm before the right edge and 0.5 cm below the top: 21 - 5
    // = 16 and 29.6 - 0.5 = 29.1 upright, 29.6 - 5 = 24.6 and 21 - 0.5 = 20.5 in landscape.
    TSheet sheet; // A4
    sheet.QuerFormat = false;
    TFRect r = sheet.FootPositionRange();
    EXPECT_DOUBLE_EQ(r.Left, 0.2);
    EXPECT_DOUBLE_EQ(r.Right, 16.0);
    EXPECT_DOUBLE_EQ(r.Bottom, 0.2);
    EXPECT_NEAR(r.Top, 29.1, 1e-9);
    sheet.QuerFormat = true;
    r = sheet.FootPositionRange();
    EXPECT_NEAR(r.Right, 24.6, 1e-9);
    EXPECT_DOUBLE_EQ(r.Top, 20.5);
}

TEST(SheetModel, AssignCopiesEveryField)
{
    TEPSBox text(TFPoint{2, 1});
    text.PSBoxName = "Größe";
    text.BoxTyp = btText;
    text.Orig = {1.5, 2.5};
    text.Offs = {0.1, 0.2};
    text.BFont = TPSFont{2, 24, 0, 3, 0x0000ff};
    TEPSBox copy(TFPoint{10, 10});
    copy.Assign(text);
    EXPECT_TRUE(copy == text);
}

TEST(SheetModel, FontTableNamesAndOutOfRangeFallback)
{
    // The first value picks the typeface, the fourth the style: 2 is bold, 3 bold italic. Symbol
    // has one face for all four styles, and typeface 7 with style 9 ends at plain Helvetica.
    EXPECT_EQ(PSFontName(TPSFont{0, 18, 0, 3, 0}), "Times-BoldItalic");
    for (uint16_t style = 0; style < 4; ++style)
        EXPECT_EQ(PSFontName(TPSFont{3, 18, 0, style, 0}), "Symbol");
    EXPECT_EQ(PSFontName(TPSFont{2, 18, 0, 2, 0}), "Courier-Bold");
    EXPECT_EQ(ScreenFontName(TPSFont{2, 18, 0, 2, 0}), "Courier");
    EXPECT_EQ(PSFontName(TPSFont{7, 18, 0, 9, 0}), "Helvetica");
}

TEST(SheetModel, ListDeleteFreesAndIgnoresBadIndex)
{
    TEPSList list;
    list.Add("k1", std::make_unique<TEPSBox>(TFPoint{1, 1}));
    list.Add("k2", std::make_unique<TEPSBox>(TFPoint{2, 2}));
    // Indexes outside the list, here 5 and -1 with two entries, must change nothing. Deleting
    // entry 0 then moves "k2" down to index 0, so indexes held by a caller shift.
    list.Delete(5);
    list.Delete(-1);
    ASSERT_EQ(list.Count(), 2);
    list.Delete(0);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Keys(0), "k2");
}

} // namespace

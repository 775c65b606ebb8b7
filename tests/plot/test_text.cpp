// Text measurement, anchors, markup, rotation and number labels.
#include <gtest/gtest.h>

#include <QLocale>

#include "PlotTestSupport.h"

namespace {

// 10 x 10 cm at 100 pixels per cm, text 1 cm high: device y = 1000 - 100 y.
struct TTextPlot : TPixelPlot
{
    TTextPlot() : TPixelPlot(10, 10)
    {
        Plot.SetTransparent(true);
        Plot.SetTextHeight(1.0);
    }
};

class PointLocale : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

} // namespace

TEST(TextWidth, SameWithAndWithoutCanvasAndAtAnyZoom)
{
    TPlot bare;
    bare.SetTextHeight(1.0);
    // The face stands in for Arial with the same advance widths.
    EXPECT_DOUBLE_EQ(bare.GetTextWidth("Kartavo"), 3.45);
    EXPECT_DOUBLE_EQ(bare.GetTextWidth("m^2"), bare.GetTextWidth("m2"));
    EXPECT_DOUBLE_EQ(bare.GetTextWidth("_^"), 0.0);

    TTextPlot p;
    const QString texts[] = {"Kartavo", "BBox:21,0x29,6", "Ölmühle ß", "W"};
    for (const QString &s : texts) {
        const double w = p.Plot.GetTextWidth(s);
        EXPECT_DOUBLE_EQ(w, bare.GetTextWidth(s)) << s.toStdString();
        p.Plot.SetScreenWindowEx(TPoint{333, 271}, TPoint{40, 60}, TFPoint{2.7, 2.7});
        EXPECT_DOUBLE_EQ(p.Plot.GetTextWidth(s), w) << s.toStdString();
    }
    bare.SetTextStyle(2);
    EXPECT_DOUBLE_EQ(bare.GetTextWidth("Kartavo"), 3.72);
    bare.SetTextFont("Courier New");
    bare.SetTextStyle(0);
    EXPECT_DOUBLE_EQ(bare.GetTextWidth("Kartavo"), 7 * 0.6);
}

TEST(TextWidth, StrTruncShortensFromTheEnd)
{
    TPlot plot;
    plot.SetTextHeight(1.0);
    EXPECT_EQ(plot.StrTrunc("abcdef", 0), QString());
    EXPECT_EQ(plot.StrTrunc("abcdef", plot.GetTextWidth("abc")), QString("abc"));
    EXPECT_EQ(plot.StrTrunc("abc", 100), QString("abc"));
}

TEST(TextAnchors, InkLiesOnTheAnchorSide)
{
    // "H" has no descender and its ink starts close to the origin of its cell.
    const double w = [] {
        TPlot plot;
        plot.SetTextHeight(1.0);
        return plot.GetTextWidth("HH") * 100;
    }();
    for (int align = 1; align <= 9; ++align) {
        TTextPlot p;
        p.Plot.PlotColStr(5, 5, "HH", false, std::uint16_t(align), clBlack);
        const QRect ink = InkBox(p.Image);
        ASSERT_FALSE(ink.isNull()) << align;
        const double inkMidX = (ink.left() + ink.right()) / 2.0;
        const int column = (align - 1) / 3; // left, centre, right
        const double expectedMid = 500 + w / 2 - column * w / 2;
        EXPECT_NEAR(inkMidX, expectedMid, 6) << align;
        const int row = (align - 1) % 3; // bottom, middle, top
        if (row == 0)
            EXPECT_NEAR(ink.bottom(), 500, 3) << align;
        else if (row == 1)
            EXPECT_NEAR((ink.top() + ink.bottom()) / 2.0, 500, 8) << align;
        else
            EXPECT_NEAR(ink.top(), 510, 5) << align;
    }
}

TEST(TextAnchors, OnlyTheLastDigitCounts)
{
    TTextPlot a, b;
    a.Plot.PlotColStr(5, 5, "Mitte", false, 15, clBlack);
    b.Plot.PlotColStr(5, 5, "Mitte", false, 5, clBlack);
    EXPECT_EQ(a.Image, b.Image);
}

TEST(TextAnchors, RotatedTextRunsUpLeftOfThePoint)
{
    TTextPlot p;
    p.Plot.SetTextDir(90);
    p.Plot.PlotColStr(5, 2, "HHHH", false, 1, clBlack);
    const QRect ink = InkBox(p.Image);
    ASSERT_FALSE(ink.isNull());
    EXPECT_GT(ink.height(), 2 * ink.width());
    EXPECT_LE(ink.right(), 502);
    EXPECT_GE(ink.left(), 500 - 80);
    EXPECT_NEAR(ink.bottom(), 800, 10); // starts at the point (after the side bearing) and runs upwards
    EXPECT_NEAR(ink.top(), 800 - p.Plot.GetTextWidth("HHHH") * 100, 10);

    // Glyphs turned the other way still start at the same point.
    TTextPlot r;
    r.Plot.SetTextDir(90);
    r.Plot.SetReverseDir(true);
    r.Plot.PlotColStr(5, 2, "HHHH", false, 1, clBlack);
    EXPECT_NE(InkBox(r.Image), ink);
}

TEST(TextMarkup, RaiseLowerAndLiteralMarkers)
{
    // Bottom of the ink right of the first letter, relative to the baseline at y = 5 cm.
    auto lastPieceBottom = [](const QString &s, bool format) {
        TTextPlot p;
        p.Plot.PlotColStr(1, 5, s, format, 1, clBlack);
        const int from = 100 + int(p.Plot.GetTextWidth("H") * 100) + 4;
        QImage right = p.Image.copy(from, 0, 1000 - from, 1000);
        return InkBox(right).bottom();
    };
    const int rise = int(0.4 * 0.9 * 100 + 0.5); // 0.4 h with h = 0.9 of the text height
    const struct { const char *text; bool format; int expectedBottom; } cases[] = {
        {"HH", false, 500},
        {"H^H", true, 500 - rise},
        {"H_H", true, 500 + rise},
        {"H^H_H", true, 500}, // back on the baseline
    };
    for (const auto &c : cases)
        EXPECT_NEAR(lastPieceBottom(c.text, c.format), c.expectedBottom, 2) << c.text;

    // a^b^c: the c stands 0.8 h above the baseline.
    TTextPlot p;
    p.Plot.PlotColStr(1, 5, "H^H^H", true, 1, clBlack);
    const int from = 100 + int(p.Plot.GetTextWidth("HH") * 100) + 4;
    EXPECT_NEAR(InkBox(p.Image.copy(from, 0, 1000 - from, 1000)).bottom(), 500 - 2 * rise, 2);

    // Without Format the marker is drawn; a text without markers is one piece either way.
    TTextPlot lit, plain, fmt;
    lit.Plot.PlotColStr(1, 5, "m^2", false, 1, clBlack);
    plain.Plot.PlotColStr(1, 5, "m2", false, 1, clBlack);
    EXPECT_GT(InkBox(lit.Image).width(), InkBox(plain.Image).width() + 20);
    fmt.Plot.PlotColStr(1, 5, "m2", true, 1, clBlack);
    EXPECT_EQ(fmt.Image, plain.Image);
}

TEST(TextDrawing, OpaqueCellAndRestoredState)
{
    TTextPlot p;
    p.Plot.SetTransparent(false);
    p.Canvas.BrushColor = MakeColor(0, 255, 0);
    p.Canvas.Font.Color = MakeColor(9, 9, 9);
    const TCanvasFont before = p.Canvas.Font;
    p.Plot.PlotColStr(1, 5, "ii", false, 1, MakeColor(255, 0, 0));
    EXPECT_EQ(p.Image.pixel(102, 420), qRgb(0, 255, 0)); // cell background
    EXPECT_EQ(p.Canvas.Font.Color, before.Color);
    EXPECT_EQ(p.Canvas.Font.Height, before.Height);
    EXPECT_FALSE(p.Plot.FontChange);
    // The number colour comes from the table.
    TTextPlot q;
    q.Plot.PlotStr(1, 5, "I", false, 1, 4);
    bool red = false;
    for (int y = 400; y < 500 && !red; ++y)
        for (int x = 100; x < 140 && !red; ++x)
            red = q.Image.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_TRUE(red);
}

TEST_F(PointLocale, NumberLabels)
{
    const struct { double v; int n; const char *text; } anumb[] = {
        {1234.5678, 2, "1234.57"}, {1234, -2, "1200"}, {-1250, -2, "-1300"}, {0.5, 0, "1"}, {-3.14159, 3, "-3.142"},
    };
    for (const auto &c : anumb)
        EXPECT_EQ(TPlot::ANumb(c.v, c.n), QString(c.text)) << c.v;
    EXPECT_EQ(TPlot::ZNumb(1234567.891, 2), QString("1 234 567.89"));
    EXPECT_EQ(TPlot::ANumb(1234567.891, 3), QString("1234567.89")); // ten characters at most
    EXPECT_EQ(TPlot::ZNumb(-1234.5678, 4), QString("-1 234.567 8"));
    EXPECT_EQ(TPlot::ZNumb(123, 0), QString("123"));

    const struct { double v; int n; const char *text; } eng[] = {
        {1500, 0, "1,5·10^3_"}, {0.002, 0, "2·10^-3_"}, {28, 0, "28"}, {0, 0, "0"}, {20, 0, "20"},
    };
    for (const auto &c : eng)
        EXPECT_EQ(TPlot::FloatToPlotStr(c.v, c.n), QString::fromUtf8(c.text)) << c.v;
}

TEST(NumberLabels, GroupingFollowsTheLocaleSeparator)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(TPlot::ANumb(1234.5678, 2), QString("1234,57"));
    EXPECT_EQ(TPlot::ZNumb(1234.5678, 2), QString("1 234,57"));
    QLocale::setDefault(QLocale::system());
}

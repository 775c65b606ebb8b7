/*
 * Boxes are written to a byte fragment with SheetFragment and read back with ReadSheetFragment,
 * which returns an empty string on success and a German message otherwise. Boxes() supplies one
 * picture and one text as common input for the round trips and as old content for the refusals.
 * The parameterised cases feed damaged fragments and compare the start of the message. The last
 * test shows the milder path, where bad values inside a sound frame fall back to defaults instead
 * of refusing the whole fragment.
 */
#include "sheet/SheetFragment.h"
#include <QByteArray>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

// A picture with every key a box has, and a turned text with umlauts.
std::vector<TEPSBox> Boxes()
{
    TEPSBox picture(TFPoint{4.25, 2.5});
    picture.BoxTyp = btBoundingBox;
    picture.PSBoxName = QStringLiteral("/bilder/Plot Übersicht.pdf");
    picture.Orig = TFPoint{1.234, 5.678};
    picture.Offs = TFPoint{-0.5, 3.25};
    picture.Page = 3;
    picture.XScale = 0.5;
    picture.YScale = 2.0;
    picture.Rotation = 270;
    TEPSBox text(TFPoint{3.5, 0.75});
    text.BoxTyp = btText;
    text.PSBoxName = QStringLiteral("Größe ^2 und _i");
    text.Orig = TFPoint{10.0, 0.5};
    text.BFont.PSFontTyp = 2;
    text.BFont.PSSize = 14;
    text.BFont.PSStyle = 1;
    text.BFont.PSColor = 0x0000FF;
    text.BFont.PSAngle = 30.0;
    return {picture, text};
}

TEST(SheetFragment, EveryKeyTravels)
{
    const std::vector<TEPSBox> boxes = Boxes();
    const QByteArray data = SheetFragment(boxes);
    std::vector<TEPSBox> back;
    EXPECT_EQ(ReadSheetFragment(data, back, TSheetFileContext{}, TTextMeasure(), TFPoint{10, 10}), QString());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], boxes[0]);
    EXPECT_EQ(back[1], boxes[1]);
    // Names absolute, as a sheet file writes its keys.
    EXPECT_TRUE(data.contains("Name=/bilder/Plot \xc3\x9c" "bersicht.pdf")) << data.toStdString();
    EXPECT_TRUE(data.contains("[Global]\nCount=2")) << data.toStdString();
    EXPECT_TRUE(data.contains("Rotation=270")) << data.toStdString();
}

TEST(SheetFragment, TextsAreMeasuredAnew)
{
    std::vector<TEPSBox> back;
    // The fixed 7 x 1 differs from the text's own 3.5 x 0.75, so the result shows that the measure
    // was used, while the picture keeps its 4.25 x 2.5.
    const TTextMeasure measure = [](const QString &, const TPSFont &) { return TFPoint{7.0, 1.0}; };
    EXPECT_EQ(ReadSheetFragment(SheetFragment(Boxes()), back, TSheetFileContext{}, measure, TFPoint{10, 10}),
              QString());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].Size, (TFPoint{4.25, 2.5}));
    EXPECT_EQ(back[1].Size, (TFPoint{7.0, 1.0}));
}

struct TDamaged
{
    const char *name;
    QByteArray data;
    const char *problem; // the message begins with it
};

void PrintTo(const TDamaged &c, std::ostream *os) { *os << c.name; }
std::string DamagedName(const ::testing::TestParamInfo<TDamaged> &info) { return info.param.name; }

class DamagedFragment : public ::testing::TestWithParam<TDamaged>
{
};

TEST_P(DamagedFragment, IsRefusedWithItsReason)
{
    const TDamaged &c = GetParam();
    // Starts with two boxes, so that the final check proves the reader clears the vector on
    // refusal and does not merely leave it alone.
    std::vector<TEPSBox> boxes = Boxes();
    const QString problem = ReadSheetFragment(c.data, boxes, TSheetFileContext{}, TTextMeasure(), TFPoint{10, 10});
    EXPECT_TRUE(problem.startsWith(QString::fromUtf8(c.problem))) << problem.toStdString();
    EXPECT_TRUE(boxes.empty());
}

const char *const Broken = "Die Boxen in der Zwischenablage sind beschädigt: ";

// The binary case passes its length of 6 because its leading zero byte would otherwise end the
// string at once. The 17 MiB case holds no frame either, yet expects the size message, so the size
// has to be checked before the content.
INSTANTIATE_TEST_SUITE_P(
    Fragments, DamagedFragment,
    ::testing::Values(
        TDamaged{"Empty", QByteArray(), "Die Zwischenablage enthält keine Boxen."},
        TDamaged{"NoFrames", "[Global]\nCount=0\n", "Die Zwischenablage enthält keine Boxen."},
        TDamaged{"Binary", QByteArray("\x00\xff\xfe[\x01\x02", 6), "Die Zwischenablage enthält keine Boxen."},
        TDamaged{"CountMissing", "[Frame01]\nName=/a.eps\nBBox=1\n", Broken},
        TDamaged{"CountNoNumber", "[Global]\nCount=zwei\n[Frame01]\nName=/a.eps\nBBox=1\n", Broken},
        TDamaged{"CountNegative", "[Global]\nCount=-1\n[Frame01]\nName=/a.eps\nBBox=1\n", Broken},
        TDamaged{"FrameBeyondCount",
                 "[Global]\nCount=1\n[Frame01]\nName=/a.eps\nBBox=1\n[Frame02]\nName=/b.eps\nBBox=1\n", Broken},
        TDamaged{"RelativeName", "[Global]\nCount=1\n[Frame01]\nName=a.eps\nBBox=1\n", Broken},
        TDamaged{"NoName", "[Global]\nCount=1\n[Frame01]\nBBox=1\nXOrigin=2\n", Broken},
        TDamaged{"TooLarge", QByteArray(17 * 1024 * 1024, 'x'), "Die Boxen in der Zwischenablage sind zu groß"}),
    DamagedName);

TEST(SheetFragment, DamagedValuesTakeTheirDefaultsAsInASheetFile)
{
    std::vector<TEPSBox> boxes;
    // 1e308 is still a finite double, so a test for infinity alone would let it through as an
    // origin. Expected instead are origin 0, scale 1 for -3, rotation 0 for 45 and page 1 for 0.
    const QByteArray data = "[Global]\nCount=1\n[Frame01]\nName=/a.eps\nBBox=1\nXOrigin=1e308\nYOrigin=nan\n"
                            "XScale=-3\nRotation=45\nPage=0\n";
    EXPECT_EQ(ReadSheetFragment(data, boxes, TSheetFileContext{}, TTextMeasure(), TFPoint{10, 10}), QString());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Orig, (TFPoint{0, 0}));
    EXPECT_EQ(boxes[0].XScale, 1.0);
    EXPECT_EQ(boxes[0].Rotation, 0);
    EXPECT_EQ(boxes[0].Page, 1);
}

} // namespace

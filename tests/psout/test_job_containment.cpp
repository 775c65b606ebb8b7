// Each EPS file is contained: whatever it does to the stacks, the page device
// or the operators, Ghostscript renders one page with its neighbours in place.
#include "EpsFixtures.h"
#include "GhostscriptRun.h"
#include "psout/PsJob.h"
#include "sheet/Sheet.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

constexpr int Dpi = 36;
const double PtPerCm = 28.35;

std::unique_ptr<TEPSBox> EpsBoxAt(const QString &path, double x, double y, double size)
{
    auto box = std::make_unique<TEPSBox>(TFPoint{10, 10});
    box->PSBoxName = path;
    box->BoxTyp = btBoundingBox;
    box->Orig = {x, y};
    box->Size = {size / PtPerCm, size / PtPerCm};
    return box;
}

struct Misbehaviour
{
    const char *name;
    const char *body; // PostScript of the file between its header and %%EOF
};
void PrintTo(const Misbehaviour &m, std::ostream *os) { *os << m.name; }

const Misbehaviour Misbehaviours[] = {
    {"LeavesOperands", "1 2 3 (Rest) [4 5] 0 1 0 setrgbcolor 0 0 56 56 rectfill"},
    {"ClearsTheStack", "clear 0 1 0 setrgbcolor 0 0 56 56 rectfill"},
    {"LeavesDictionariesOpen", "10 dict begin /rectfill {pop pop pop pop} def 5 dict begin"},
    {"EndsTooManyDictionaries", "end end 0 1 0 setrgbcolor 0 0 56 56 rectfill"},
    {"SetsThePageDevice", "<< /PageSize [100 100] >> setpagedevice 0 1 0 setrgbcolor 0 0 56 56 rectfill"},
    {"ShowsThePage", "0 1 0 setrgbcolor 0 0 56 56 rectfill showpage"},
    {"CopiesThePage", "copypage"},
    {"ErasesThePage", "erasepage 0 1 0 setrgbcolor 0 0 56 56 rectfill"},
    {"InitialisesGraphics", "initgraphics 0 0 0 setrgbcolor 0 0 56 56 rectfill"},
    {"InitialisesTheClip", "initclip initmatrix 0 1 0 setrgbcolor 0 0 56 56 rectfill"},
    {"RedefinesOperators", "/rectfill {pop pop pop pop} def /setrgbcolor {pop pop pop} def /restore {pop} def "
                           "/end {} def /translate {pop pop} def /moveto {pop pop} def /show {pop} def "
                           "userdict /showpage {} put /selfont {pop pop} def"},
    {"ChangesTheGraphicsState", "0.5 0 0 setrgbcolor 20 setlinewidth 3 3 scale 45 rotate [5] 0 setdash"},
};

class Containment : public ::testing::TestWithParam<Misbehaviour> {};

TEST_P(Containment, OnePageWithEveryNeighbourInPlace)
{
    REQUIRE_GHOSTSCRIPT();
    QTemporaryDir dir;
    const QString before = dir.filePath("blau.eps"), after = dir.filePath("rot.eps"), bad = dir.filePath("boese.eps");
    ASSERT_TRUE(WriteBytes(before, SquareEps(0, 0, 56, 56, Qt::blue)));
    ASSERT_TRUE(WriteBytes(after, SquareEps(0, 0, 56, 56, Qt::red)));
    ASSERT_TRUE(WriteBytes(bad, QByteArray("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 56 56\n") + GetParam().body
                                    + "\n%%EOF\n"));
    TSheet sheet;
    sheet.QuerFormat = false;
    sheet.PrintFoot = false;
    sheet.EPSList.Add(before, EpsBoxAt(before, 2, 20, 56));
    sheet.EPSList.Add(bad, EpsBoxAt(bad, 8, 20, 56));
    sheet.EPSList.Add(after, EpsBoxAt(after, 14, 20, 56));
    auto text = std::make_unique<TEPSBox>(TFPoint{10, 10});
    text->BoxTyp = btText;
    text->PSBoxName = QStringLiteral("Nachbar");
    text->Orig = {2, 5};
    sheet.EPSList.Add(QString(), std::move(text));
    const QString job = dir.filePath("job.ps");
    QStringList messages;
    ASSERT_TRUE(PrintSheetJob(job, sheet, TJobSettings(), [&](const QString &m) { messages << m; }).Complete());

    QString errors;
    const QList<TGsPage> pages = RenderPages(job, Dpi, &errors);
    ASSERT_EQ(pages.size(), 1) << errors.toStdString();
    EXPECT_FALSE(errors.contains("Error")) << errors.toStdString();
    const TGsPage &page = pages.first();
    EXPECT_NEAR(page.Width, 595 * Dpi / 72, 1);
    EXPECT_NEAR(page.Height, 839 * Dpi / 72, 1);
    auto centre = [&](double xCm) { return PixelAtPoints(page, Dpi, xCm * PtPerCm + 28, 20 * PtPerCm + 28); };
    EXPECT_EQ(centre(2), 0x0000FFu);
    EXPECT_EQ(centre(14), 0xFF0000u);
    // Nothing lands at the page's corner, where a reset transformation would draw.
    EXPECT_EQ(PixelAtPoints(page, Dpi, 10, 10), 0xFFFFFFu);
    EXPECT_TRUE(GhostscriptText(job).contains("Nachbar"));
}

INSTANTIATE_TEST_SUITE_P(Files, Containment, ::testing::ValuesIn(Misbehaviours),
                         [](const ::testing::TestParamInfo<Misbehaviour> &info) { return std::string(info.param.name); });

TEST(Containment, ClippathIsTheWholeBox)
{
    REQUIRE_GHOSTSCRIPT();
    QTemporaryDir dir;
    const QString eps = dir.filePath("clip.eps");
    ASSERT_TRUE(WriteBytes(eps, "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 10 20 66 76\n"
                                "0 0 1 setrgbcolor clippath fill\n"
                                "clippath pathbbox 76 sub abs 2 lt 4 1 roll 66 sub abs 2 lt 4 1 roll\n"
                                "20 sub abs 2 lt 4 1 roll 10 sub abs 2 lt and and and\n"
                                "{1 0 0 setrgbcolor 30 40 6 6 rectfill} if\n%%EOF\n"));
    TSheet sheet;
    sheet.QuerFormat = false;
    sheet.PrintFoot = false;
    auto box = EpsBoxAt(eps, 4, 4, 56);
    box->Offs = {10 / PtPerCm, 20 / PtPerCm};
    sheet.EPSList.Add(eps, std::move(box));
    const QString job = dir.filePath("job.ps");
    ASSERT_TRUE(PrintSheetJob(job, sheet, TJobSettings(), TJobReporter()).Complete());
    const QList<TGsPage> pages = RenderPages(job, 72);
    ASSERT_EQ(pages.size(), 1);
    const double x0 = 4 * PtPerCm, y0 = 4 * PtPerCm;
    // All four corners of the box are filled: a path of three corners fills a triangle.
    for (const auto &corner : {std::pair{3, 3}, std::pair{53, 3}, std::pair{53, 53}, std::pair{3, 53}})
        EXPECT_EQ(PixelAtPoints(pages.first(), 72, x0 + corner.first, y0 + corner.second), 0x0000FFu)
            << corner.first << "," << corner.second;
    // Its bounding box is the file's own: the red mark says so.
    EXPECT_EQ(PixelAtPoints(pages.first(), 72, x0 + 23, y0 + 23), 0xFF0000u);
}

TEST(Placement, BoundingBoxLandsExactlyWherePlaced)
{
    REQUIRE_GHOSTSCRIPT();
    QTemporaryDir dir;
    const QString eps = dir.filePath("kurve.eps");
    ASSERT_TRUE(WriteBytes(eps, SquareEps(57, 85, 340, 368, Qt::black)));
    TSheet sheet;
    sheet.QuerFormat = false;
    sheet.PrintFoot = false;
    auto box = EpsBoxAt(eps, 4.0, 10.0, 283);
    box->Offs = {57 / PtPerCm, 85 / PtPerCm};
    sheet.EPSList.Add(eps, std::move(box));
    const QString job = dir.filePath("job.ps");
    ASSERT_TRUE(PrintSheetJob(job, sheet, TJobSettings(), TJobReporter()).Complete());
    const QRectF marks = GhostscriptBoundingBox(job);
    // Within a hundredth of a millimetre, not the half millimetre of one decimal.
    EXPECT_NEAR(marks.left(), 4.0 * PtPerCm, 0.05);
    EXPECT_NEAR(marks.top(), 10.0 * PtPerCm, 0.05);
    EXPECT_NEAR(marks.width(), 283, 0.05);
    EXPECT_NEAR(marks.height(), 283, 0.05);
}

} // namespace

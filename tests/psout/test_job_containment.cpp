// Each EPS file is contained: whatever it does to the stacks, the page device
// or the operators, Ghostscript renders one page with its neighbours in place.
#include "EpsFixtures.h"
#include "GhostscriptRun.h"
#include "psout/PsJob.h"
#include "sheet/EpsProbe.h"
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

// A file Ghostscript's eps2write made of a page with a green square in the
// lower left: LF line ends, empty lines and byte-counted stream data.
QByteArray Eps2WriteFile(const QString &dir)
{
    const QString page = dir + QStringLiteral("/seite.ps"), eps = dir + QStringLiteral("/gs.eps");
    if (!WriteBytes(page, "<< /PageSize [56 56] >> setpagedevice 0 1 0 setrgbcolor 0 0 28 28 rectfill\n"
                          "0 0 1 setrgbcolor 2 setlinewidth 30 30 moveto 56 56 lineto stroke showpage\n"))
        return {};
    RunGhostscript({QStringLiteral("-sDEVICE=eps2write"), QStringLiteral("-sOutputFile=") + eps, page});
    QFile f(eps);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Misbehaviour
{
    const char *name;
    const char *body; // PostScript of the file between its header and %%EOF
    bool drawsGreen;  // it fills the lower left quarter of its box green before it misbehaves
    QByteArray (*file)(const QString &dir) = nullptr; // the whole file instead of a body
    bool leftOut = false; // no EPS file: reported and left out, the job incomplete
    const char *path = nullptr;                     // a file of the system instead of one made here
    const char *message = "Keine EPS-Datei: ";       // the start of its message when left out
};
void PrintTo(const Misbehaviour &m, std::ostream *os) { *os << m.name; }

#define GREEN "0 1 0 setrgbcolor 0 0 28 28 rectfill "
// What would cover the green if it ran after the misbehaviour.
#define RED_AFTER "\n1 0 0 setrgbcolor 0 0 56 56 rectfill"

const Misbehaviour Misbehaviours[] = {
    {"LeavesOperands", "1 2 3 (Rest) [4 5] " GREEN, true},
    {"ClearsTheStack", "clear " GREEN, true},
    {"LeavesDictionariesOpen", "10 dict begin /rectfill {pop pop pop pop} def 5 dict begin", false},
    {"EndsTooManyDictionaries", "end end " GREEN, true},
    {"SetsThePageDevice", "<< /PageSize [100 100] >> setpagedevice " GREEN, true},
    {"ShowsThePage", GREEN "showpage", true},
    {"CopiesThePage", "copypage", false},
    {"ErasesThePage", "erasepage " GREEN, true},
    {"InitialisesGraphics", "initgraphics " GREEN, true},
    {"InitialisesTheClip", "initclip initmatrix " GREEN, true},
    {"RedefinesOperators", "/rectfill {pop pop pop pop} def /setrgbcolor {pop pop pop} def /restore {pop} def "
                           "/end {} def /translate {pop pop} def /moveto {pop pop} def /show {pop} def "
                           "userdict /showpage {} put /selfont {pop pop} def",
     false},
    {"ChangesTheGraphicsState", "0.5 0 0 setrgbcolor 20 setlinewidth 3 3 scale 45 rotate [5] 0 setdash", false},
    {"UsesAnUndefinedName", GREEN "kaputtesKommando" RED_AFTER, true},
    {"ErrsWithDictionariesAndObjectsOfItsOwn", "10 dict begin (neu) 5 dict " GREEN "kaputt" RED_AFTER, true},
    {"Stops", GREEN "stop" RED_AFTER, true},
    {"Quits", GREEN "quit" RED_AFTER, true},
    {"LeavesTheServerLoop", "serverdict begin 0 exitserver " GREEN, true},
    {"StartsAJob", "true () startjob pop " GREEN, true},
    {"ClosesItsOwnFile", GREEN "currentfile closefile" RED_AFTER, true},
    {"ShowsThePageThroughSystemdict", "systemdict /showpage get exec " GREEN, true},
    {"RestoresFiftyTimesTooOften", "50 {grestore} repeat " GREEN, true},
    {"RestoresAllGraphicsStates", "grestoreall " GREEN, true},
    {"RedefinesOperatorsInGlobalDict", "true setglobal globaldict /moveto {pop pop} put globaldict /show {pop} put "
                                       "globaldict /rectfill {pop pop pop pop} put false setglobal",
     false},
    {"MadeByEps2Write", nullptr, true, Eps2WriteFile},
    {"StartsWithAByteOrderMark", nullptr, true,
     [](const QString &) -> QByteArray {
         return "\xEF\xBB\xBF%!PS-Adobe-3.0 EPSF-3.0\r\n%%BoundingBox: 0 0 56 56\r\n" GREEN "\r\n%%EOF\r\n";
     }},
    {"IsAPdf", nullptr, false, [](const QString &) -> QByteArray { return "%PDF-1.4\n1 0 obj\n<<>>\nendobj\n"; },
     true, nullptr, "Bild nicht verwendbar: "},
    {"IsText", nullptr, false, [](const QString &) -> QByteArray { return "Nur Text\n" GREEN "\n"; }, true},
    {"IsEmpty", nullptr, false, [](const QString &) -> QByteArray { return {}; }, true},
    // Its read fails with an I/O error, as on a dying disk.
    {"CannotBeRead", nullptr, false, nullptr, true, "/proc/self/mem", "Fehler beim Lesen von /proc/self/mem: "},
};

class Containment : public ::testing::TestWithParam<Misbehaviour> {};

TEST_P(Containment, OnePageWithEveryNeighbourInPlace)
{
    REQUIRE_GHOSTSCRIPT();
    QTemporaryDir dir;
    const Misbehaviour &m = GetParam();
    const QString before = dir.filePath("blau.eps"), after = dir.filePath("rot.eps");
    const QString bad = m.path ? QString::fromLatin1(m.path) : dir.filePath("boese.eps");
    ASSERT_TRUE(WriteBytes(before, SquareEps(0, 0, 56, 56, Qt::blue)));
    ASSERT_TRUE(WriteBytes(after, SquareEps(0, 0, 56, 56, Qt::red)));
    const QByteArray file = m.file ? m.file(dir.path())
        : m.body                   ? QByteArray("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 56 56\n") + m.body + "\n%%EOF\n"
                                   : QByteArray();
    ASSERT_TRUE(m.leftOut || !file.isEmpty()) << "the test's file was not made";
    if (m.path)
        ASSERT_TRUE(QFile::exists(bad)) << m.path << " is needed for this case";
    else
        ASSERT_TRUE(WriteBytes(bad, file));
    auto textAt = [](const char *text, double y) {
        auto box = std::make_unique<TEPSBox>(TFPoint{10, 10});
        box->BoxTyp = btText;
        box->PSBoxName = QString::fromLatin1(text);
        box->Orig = {2, y};
        return box;
    };
    TSheet sheet;
    sheet.QuerFormat = false;
    sheet.PrintFoot = false;
    sheet.EPSList.Add(QString(), textAt("Vorher", 25));
    sheet.EPSList.Add(before, EpsBoxAt(before, 2, 20, 56));
    sheet.EPSList.Add(bad, EpsBoxAt(bad, 8, 20, 56));
    sheet.EPSList.Add(after, EpsBoxAt(after, 14, 20, 56));
    sheet.EPSList.Add(QString(), textAt("Nachher", 5));
    const QString job = dir.filePath("job.ps");
    QStringList messages;
    const TJobResult result = PrintSheetJob(job, sheet, TJobSettings(), [&](const QString &m) { messages << m; });
    ASSERT_TRUE(result.Whole());
    EXPECT_EQ(result.Complete(), !m.leftOut);
    EXPECT_EQ(messages.size(), m.leftOut ? 1 : 0) << messages.join('\n').toStdString();
    if (m.leftOut) {
        EXPECT_TRUE(messages.value(0).startsWith(QString::fromUtf8(m.message))) << messages.value(0).toStdString();
    }

    QString errors;
    const QList<TGsPage> pages = RenderPages(job, Dpi, &errors);
    ASSERT_EQ(pages.size(), 1) << errors.toStdString();
    EXPECT_FALSE(errors.contains("Error")) << errors.toStdString();
    const TGsPage &page = pages.first();
    EXPECT_NEAR(page.Width, 595 * Dpi / 72, 1);
    EXPECT_NEAR(page.Height, 839 * Dpi / 72, 1);
    auto at = [&](double xCm, double dx, double dy) {
        return PixelAtPoints(page, Dpi, xCm * PtPerCm + dx, 20 * PtPerCm + dy);
    };
    EXPECT_EQ(at(2, 28, 28), 0x0000FFu);
    EXPECT_EQ(at(14, 28, 28), 0xFF0000u);
    // Its own drawing up to where it went wrong, in its box.
    if (m.drawsGreen) {
        EXPECT_EQ(at(8, 14, 14), 0x00FF00u);
    }
    // Nothing lands at the page's corner, where a reset transformation would draw.
    EXPECT_EQ(PixelAtPoints(page, Dpi, 10, 10), 0xFFFFFFu);
    const QString text = GhostscriptText(job);
    EXPECT_TRUE(text.contains("Vorher")) << text.toStdString();
    EXPECT_TRUE(text.contains("Nachher")) << text.toStdString();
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

// Boxes as the probe reads them from files that give their corners reversed,
// in real numbers or with a precise box: the drawing lands where it was placed.
TEST(Placement, ProbedBoxesLandWherePlaced)
{
    REQUIRE_GHOSTSCRIPT();
    struct Case
    {
        const char *name, *comments;
        double llx, lly, urx, ury; // what the drawing fills
    } cases[] = {
        {"reversed corners", "%%BoundingBox: 340 368 57 85", 57, 85, 340, 368},
        {"real numbers", "%%BoundingBox: 57.5 85.25 340.5 368.75", 57.5, 85.25, 340.5, 368.75},
        {"precise box", "%%BoundingBox: 57 85 341 369\n%%HiResBoundingBox: 57.4 85.6 340.8 368.3", 57.4, 85.6, 340.8,
         368.3},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString eps = dir.filePath("kurve.eps");
        ASSERT_TRUE(WriteBytes(eps, QByteArray("%!PS-Adobe-3.0 EPSF-3.0\n") + c.comments + "\n%%EndComments\n"
                                        + QByteArray::number(c.llx) + ' ' + QByteArray::number(c.lly) + ' '
                                        + QByteArray::number(c.urx - c.llx) + ' ' + QByteArray::number(c.ury - c.lly)
                                        + " rectfill\n%%EOF\n"));
        auto box = EpsBoxAt(eps, 4.0, 10.0, 0);
        QString message;
        ASSERT_TRUE(ProbeEpsFile(eps, box->BoxTyp, box->Offs, box->Size, message)) << c.name;
        TSheet sheet;
        sheet.QuerFormat = false;
        sheet.PrintFoot = false;
        sheet.EPSList.Add(eps, std::move(box));
        const QString job = dir.filePath("job.ps");
        ASSERT_TRUE(PrintSheetJob(job, sheet, TJobSettings(), TJobReporter()).Complete()) << c.name;
        const QRectF marks = GhostscriptBoundingBox(job);
        EXPECT_NEAR(marks.left(), 4.0 * PtPerCm, 0.05) << c.name;
        EXPECT_NEAR(marks.top(), 10.0 * PtPerCm, 0.05) << c.name;
        EXPECT_NEAR(marks.width(), c.urx - c.llx, 0.05) << c.name;
        EXPECT_NEAR(marks.height(), c.ury - c.lly, 0.05) << c.name;
    }
}

} // namespace

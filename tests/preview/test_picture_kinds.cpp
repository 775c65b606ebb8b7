// The window's picture of a PDF page, an SVG drawing and a raster image: the
// same as Ghostscript's rendering of the job at the box; a damaged file fails
// with its reason and leaves the service going.
#include "EpsFixtures.h"
#include "GhostscriptRun.h"
#include "ImageFixtures.h"
#include "preview/PreviewService.h"
#include "psout/PsJob.h"
#include "sheet/EPSBox.h"
#include "sheet/PictureProbe.h"
#include "sheet/Sheet.h"
#include "ImageCompare.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// Compares the picture the preview service delivers for a file with the same file printed as a
// PostScript job and rendered by Ghostscript. Both sides start from one probed box and use this
// resolution, so they can be laid over each other pixel by pixel. A second test asks for a damaged
// and a good file together and expects one failure and one picture.
constexpr int Dpi = 144;

// Name is both the file MakeFile writes and the source of the test's name; Tolerance is the
// largest mean difference accepted for that kind.
struct TKindCase
{
    const char *Name;
    double Tolerance;
};
void PrintTo(const TKindCase &c, std::ostream *os) { *os << c.Name; }

// An unknown name writes nothing and is reported as a failure. EXPECT is used because ASSERT
// cannot return from a function with a result.
QString MakeFile(const QTemporaryDir &dir, const std::string &name)
{
    const QString path = dir.filePath(QString::fromStdString(name));
    bool written = false;
    if (name == "figure.pdf")
        written = WritePictureFile(path, MakePdf());
    else if (name == "drawing.svg")
        written = WritePictureFile(path, GradientSvg());
    else if (name == "alpha.png")
        written = SaveImage(AlphaImage(120, 80), path, "PNG", 72);
    EXPECT_TRUE(written) << name;
    return path;
}

class PictureOfKind : public testing::TestWithParam<TKindCase>
{
};

TEST_P(PictureOfKind, ShowsWhatTheJobPrints)
{
    REQUIRE_GHOSTSCRIPT();
    QTemporaryDir dir;
    const QString path = MakeFile(dir, GetParam().Name);
    auto box = std::make_unique<TEPSBox>(TFPoint{1, 1});
    box->PSBoxName = path;
    QString message;
    // The probe fills in the box's type, offset and size, so it has to run before BoxBBox reads
    // them.
    ASSERT_TRUE(ProbePictureFile(path, 1, box->BoxTyp, box->Offs, box->Size, message)) << message.toStdString();
    box->Orig = {100 / PointsPerCm, 100 / PointsPerCm};
    const TEpsBBox bbox = BoxBBox(*box);
    // At 144 dpi a point is two pixels, which gives the picture the same scale as the rendered
    // page.
    const QSize pixels(bbox.Width() * Dpi / 72, bbox.Height() * Dpi / 72);

    TPreviewService service;
    service.SetCacheFolder(dir.filePath("previews"));
    service.SetConversionFolder(dir.filePath("conversions"));
    service.BeginPass();
    // The first request only queues the work and returns at once. qWaitFor then runs the event
    // loop until the service is idle, and the same request brings the finished picture.
    EXPECT_EQ(service.Picture(path, bbox, pixels).State, TPreviewService::psPending);
    service.EndPass();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.Idle(); }, 120000));
    const TPreviewService::TPicture picture = service.Picture(path, bbox, pixels);
    ASSERT_EQ(picture.State, TPreviewService::psReady) << picture.Message.toStdString();
    ASSERT_EQ(picture.Image.size(), pixels);
    const QImage shown = OverWhite(picture.Image);

    TSheet sheet;
    sheet.QuerFormat = false;
    sheet.PrintFoot = false;
    // The sheet takes over the box here, so box is null afterwards; bbox and pixels were worked
    // out before.
    sheet.EPSList.Add(path, std::move(box));
    TJobSettings settings;
    settings.ConversionFolder = dir.filePath("conversions");
    const QString job = dir.filePath("job.ps");
    ASSERT_TRUE(PrintSheetJob(job, sheet, settings, TJobReporter()).Complete());
    const QList<TGsPage> pages = RenderPages(job, Dpi);
    ASSERT_EQ(pages.size(), 1);
    const TGsPage &page = pages.first();
    QImage printed(page.Width, page.Height, QImage::Format_RGB888);
    // Copied row by row because QImage pads each scan line to a multiple of four bytes, while the
    // page data is packed at three bytes a pixel.
    for (int y = 0; y < page.Height; ++y)
        memcpy(printed.scanLine(y), page.Rgb.constData() + qsizetype(y) * page.Width * 3, size_t(page.Width) * 3);
    // The box stands 100 points from the left and bottom edges, which is 200 pixels. Image rows
    // count from the top, so the upper edge is the page height less 200 and the picture's height.
    const QImage atBox = printed.copy(200, page.Height - 200 - pixels.height(), pixels.width(), pixels.height())
                             .convertToFormat(QImage::Format_RGB32);

    const QRect a = Ink(shown), b = Ink(atBox);
    // Two blank images would agree perfectly, so the printed one must show something first.
    ASSERT_FALSE(b.isEmpty());
    EXPECT_LE(std::abs(a.left() - b.left()), 1);
    EXPECT_LE(std::abs(a.top() - b.top()), 1);
    EXPECT_LE(std::abs(a.right() - b.right()), 1);
    EXPECT_LE(std::abs(a.bottom() - b.bottom()), 1);
    EXPECT_LE(MeanDifference(shown, atBox), GetParam().Tolerance);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PictureOfKind,
                         testing::Values(TKindCase{"figure.pdf", 4.0}, TKindCase{"drawing.svg", 6.0},
                                         TKindCase{"alpha.png", 2.0}),
                         [](const auto &info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names: figure.pdf becomes figure_pdf. The cast keeps isalnum
                             // defined for negative chars.
                             std::string n = info.param.Name;
                             for (char &c : n)
                                 if (!isalnum(uchar(c)))
                                     c = '_';
                             return n;
                         });

// A damaged PDF fails with its reason; the next picture still comes.
TEST(PictureOfKind, DamagedFileFailsWithItsReason)
{
    REQUIRE_GHOSTSCRIPT();
    QTemporaryDir dir;
    const QString bad = dir.filePath("kaputt.pdf");
    ASSERT_TRUE(WritePictureFile(bad, "%PDF-1.4\nnothing of a PDF\n"));
    const QString good = MakeFile(dir, "drawing.svg");
    TPreviewService service;
    service.SetCacheFolder(QString());
    service.SetConversionFolder(dir.filePath("conversions"));
    const TEpsBBox bbox{0, 0, 150, 75};
    service.BeginPass();
    // The damaged file is asked for first, in the same pass, so the good one has to get through
    // despite the failure.
    service.Picture(bad, bbox, QSize(150, 75));
    service.Picture(good, bbox, QSize(150, 75));
    service.EndPass();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.Idle(); }, 120000));
    const TPreviewService::TPicture failed = service.Picture(bad, bbox, QSize(150, 75));
    EXPECT_EQ(failed.State, TPreviewService::psFailed);
    EXPECT_TRUE(failed.Message.contains(QStringLiteral("Beschädigte PDF-Datei"))) << failed.Message.toStdString();
    EXPECT_EQ(service.Picture(good, bbox, QSize(150, 75)).State, TPreviewService::psReady);
}

} // namespace

// The picture of a box and the printed job agree: Ghostscript renders the job the program
// writes, and the drawing lands on the page where the picture shows it on the sheet.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <ostream>

#include "EpsFixtures.h"
#include "GhostscriptRun.h"
#include "preview/EpsRender.h"
#include "psout/PsJob.h"
#include "sheet/EPSBox.h"
#include "sheet/Sheet.h"

namespace {

const QColor Green(0, 160, 80);

// The rectangle of the green pixels, or an empty one.
QRect GreenArea(const QImage &img)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // More than half covered: over white the red is nearer the green's than white's.
            const double red = c.alphaF() * c.redF() + 1.0 - c.alphaF();
            if (red < (1.0 + Green.redF()) / 2)
                r |= QRect(x, y, 1, 1);
        }
    return r;
}

struct PaperCase
{
    const char *Name;
    bool Landscape;
    TFPoint Orig;
};
void PrintTo(const PaperCase &c, std::ostream *os) { *os << c.Name; }
class ScreenAndPaper : public ::testing::TestWithParam<PaperCase>
{
};

TEST_P(ScreenAndPaper, DrawingLandsWhereThePictureShowsIt)
{
    REQUIRE_GHOSTSCRIPT();
    const PaperCase &c = GetParam();
    QTemporaryDir dir;
    const QString eps = dir.filePath(QStringLiteral("teil.eps"));
    // The bounding box away from the file's origin, the drawing inside it off centre.
    ASSERT_TRUE(WriteBytes(eps, SquareEps(57, 85, 170, 170, Green, QRect(80, 100, 60, 50))));

    TSheet sheet;
    sheet.QuerFormat = c.Landscape;
    sheet.SetPaperFormat(piA4);
    sheet.InitSheetGeometry(sheet.PapSize);
    sheet.PrintFoot = false;
    auto box = std::make_unique<TEPSBox>(TFPoint{1.0, 1.0});
    box->BoxTyp = btBoundingBox;
    box->PSBoxName = eps;
    box->Orig = c.Orig;
    box->Offs = TFPoint{57 / PointsPerCm, 85 / PointsPerCm};
    box->Size = TFPoint{113 / PointsPerCm, 85 / PointsPerCm};
    const TEPSBox b = *box;
    sheet.EPSList.Add(eps, std::move(box));

    // The paper: the job at 150 pixels per inch.
    const QString job = dir.filePath(QStringLiteral("job.ps"));
    const QString page = dir.filePath(QStringLiteral("page.png"));
    ASSERT_TRUE(PrintSheetJob(job, sheet, TJobSettings{}, TJobReporter()).Complete());
    const TGsRun gs = RunGhostscript({QStringLiteral("-sDEVICE=png16m"), QStringLiteral("-r150"),
                                      // Edges as on the screen, so that both count the pixels
                                      // covered more than half.
                                      QStringLiteral("-dGraphicsAlphaBits=4"),
                                      QStringLiteral("-sOutputFile=") + page, job},
                                     60000);
    ASSERT_EQ(gs.ExitCode, 0) << (gs.Err + gs.Out).toStdString();
    const QImage paper(page);
    ASSERT_FALSE(paper.isNull());
    const QRect printed = GreenArea(paper);
    ASSERT_FALSE(printed.isEmpty());

    // The screen: the box's picture at the same scale, placed on the box.
    const double perCm = PointsPerCm * 150.0 / 72.0;
    TRenderRequest request;
    request.FileName = eps;
    request.BBox = TEpsBBox{57, 85, 170, 170};
    request.Pixels = QSize(qRound(b.Size.X * perCm), qRound(b.Size.Y * perCm));
    const TRenderResult r = RenderEps(request);
    ASSERT_TRUE(r.Ok) << r.Message.toStdString();
    const QRect shown = GreenArea(r.Image);
    ASSERT_FALSE(shown.isEmpty());
    // Its edges in sheet centimetres.
    const double left = b.Orig.X + shown.left() * b.Size.X / r.Image.width();
    const double right = b.Orig.X + (shown.right() + 1) * b.Size.X / r.Image.width();
    const double top = b.Orig.Y + b.Size.Y - shown.top() * b.Size.Y / r.Image.height();
    const double bottom = b.Orig.Y + b.Size.Y - (shown.bottom() + 1) * b.Size.Y / r.Image.height();

    // Where the page has them: a landscape sheet is turned onto the portrait page.
    auto col = [&](double x) { return x * perCm; };
    auto row = [&](double y) { return paper.height() - y * perCm; };
    QRectF expect;
    if (c.Landscape)
        expect = QRectF(QPointF(col(sheet.PapSize.X - top), row(right)), QPointF(col(sheet.PapSize.X - bottom), row(left)));
    else
        expect = QRectF(QPointF(col(left), row(top)), QPointF(col(right), row(bottom)));
    const QRectF got(printed.left(), printed.top(), printed.width(), printed.height());
    EXPECT_NEAR(got.left(), expect.left(), 1.0);
    EXPECT_NEAR(got.right(), expect.right(), 1.0);
    EXPECT_NEAR(got.top(), expect.top(), 1.0);
    EXPECT_NEAR(got.bottom(), expect.bottom(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Sheets, ScreenAndPaper,
                         ::testing::Values(PaperCase{"Portrait", false, TFPoint{5.3, 7.1}},
                                           PaperCase{"Landscape", true, TFPoint{12.25, 3.4}},
                                           PaperCase{"PortraitFarCorner", false, TFPoint{15.0, 25.0}}),
                         [](const ::testing::TestParamInfo<PaperCase> &info) { return std::string(info.param.Name); });

} // namespace

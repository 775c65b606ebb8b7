// The job asks for the sheet's paper: converted to PDF, the page has the
// sheet's size and shows marks at all four corners.
#include "EpsFixtures.h"
#include "GhostscriptRun.h"
#include "psout/PsJob.h"
#include "sheet/Sheet.h"
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

// Puts a black EPS square flush into each corner of a sheet, prints the sheet as a PostScript job
// and turns that into a PDF with ps2pdf. The PDF is then judged twice: pdfinfo gives the page's
// size, turn and count, and a rendering gives the pixels at the corners and the centre. Positions
// and expected size both come from the sheet's ShownSize, read once format and orientation are
// set.
const double PtPerCm = 28.35;

struct PaperCase
{
    const char *name;
    TPaperFormat format;
    bool landscape;
    TFPoint user;
};
void PrintTo(const PaperCase &c, std::ostream *os) { *os << c.name; }

class JobPaper : public ::testing::TestWithParam<PaperCase> {};

TEST_P(JobPaper, PdfPageHasTheSheetsSizeAndAllFourCorners)
{
    REQUIRE_GHOSTSCRIPT();
    ASSERT_FALSE(QStandardPaths::findExecutable("pdfinfo").isEmpty()) << "pdfinfo is needed: apt-get install poppler-utils";
    const PaperCase &c = GetParam();
    QTemporaryDir dir;
    const QString mark = dir.filePath("ecke.eps");
    ASSERT_TRUE(WriteBytes(mark, SquareEps(0, 0, 28, 28, Qt::black)));
    TSheet sheet;
    sheet.UserSize = c.user;
    sheet.SetPaperFormat(c.format);
    sheet.QuerFormat = c.landscape;
    sheet.PrintFoot = false;
    const TFPoint shown = sheet.ShownSize();
    // The mark's side in cm, 28 / 28.35 = 0.988; subtracting it from the sheet's size puts the far
    // marks flush with the edge, at x = 14.012 on the 15 cm sheet.
    const double side = 28 / PtPerCm;
    for (const TFPoint at : {TFPoint{0, 0}, TFPoint{shown.X - side, 0}, TFPoint{0, shown.Y - side},
                             TFPoint{shown.X - side, shown.Y - side}}) {
        auto box = std::make_unique<TEPSBox>(TFPoint{side, side});
        box->PSBoxName = mark;
        box->BoxTyp = btBoundingBox;
        box->Orig = at;
        box->Size = {side, side};
        sheet.EPSList.Add(mark, std::move(box));
    }
    const QString job = dir.filePath("job.ps"), pdf = dir.filePath("job.pdf");
    ASSERT_TRUE(PrintSheetJob(job, sheet, TJobSettings(), TJobReporter()).Complete());
    ToolOutput(QStringLiteral("ps2pdf"), {job, pdf});
    ASSERT_TRUE(QFileInfo::exists(pdf));

    const QString info = ToolOutput(QStringLiteral("pdfinfo"), {pdf});
    const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    const auto rot = QRegularExpression(QStringLiteral("Page rot:\\s+(\\d+)")).match(info);
    ASSERT_TRUE(size.hasMatch() && rot.hasMatch()) << info.toStdString();
    double w = size.captured(1).toDouble(), h = size.captured(2).toDouble();
    // pdfinfo gives the size before the page's turn, so 90 and 270 (270 % 180 = 90) swap the
    // sides, while 0 and 180 leave them.
    if (rot.captured(1).toInt() % 180 == 90)
        std::swap(w, h);
    EXPECT_NEAR(w, shown.X * PtPerCm, 1.0) << info.toStdString();
    EXPECT_NEAR(h, shown.Y * PtPerCm, 1.0) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b")))) << info.toStdString();

    // The page as the PDF shows it, with a mark in each corner.
    const int dpi = 18;
    // At 18 dpi a pixel is 4 pt, which keeps the A0 page small and still leaves each mark 7 pixels
    // wide.
    const QList<TGsPage> pages = RenderPages(pdf, dpi);
    ASSERT_EQ(pages.size(), 1);
    const TGsPage &page = pages.first();
    const double W = page.Width * 72.0 / dpi, H = page.Height * 72.0 / dpi;
    // 14 pt is half a mark, so each sample hits a mark's middle.
    for (const QPointF p : {QPointF(14, 14), QPointF(W - 14, 14), QPointF(14, H - 14), QPointF(W - 14, H - 14)})
        EXPECT_EQ(PixelAtPoints(page, dpi, p.x(), p.y()), 0u) << p.x() << "," << p.y();
    // A page that is black all over would pass the corner checks; the white centre rules it out.
    EXPECT_EQ(PixelAtPoints(page, dpi, W / 2, H / 2), 0xFFFFFFu);
}

INSTANTIATE_TEST_SUITE_P(Sheets, JobPaper,
                         ::testing::Values(PaperCase{"A0", piA0, false, {}}, PaperCase{"A2", piA2, false, {}},
                                           PaperCase{"A4Landscape", piA4, true, {}},
                                           PaperCase{"User15x8", piUser, false, {15, 8}}),
                         [](const ::testing::TestParamInfo<PaperCase> &info) { return std::string(info.param.name); });

} // namespace

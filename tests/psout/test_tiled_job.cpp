// A large sheet printed as tiles of smaller paper: how many tiles, and that the
// tiles rendered by Ghostscript and laid at their offsets give the whole sheet,
// with the sheet's content in the job once.
#include "EpsFixtures.h"
#include "GhostscriptRun.h"
#include "psout/PdfOutput.h"
#include "psout/PsJob.h"
#include "psout/TiledJob.h"
#include "sheet/TileLayout.h"
#include "sheet/Sheet.h"
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

constexpr double PtPerCm = 28.35;

TEST(TileLabel, NamesRowColumnGridAndSheet)
{
    TTileLayout l;
    l.Rows = 5;
    l.Cols = 4;
    // Row and column are counted from 1 here, and the grid reads rows first: 5 rows by 4 columns.
    // The last argument adds the mark for an empty tile.
    EXPECT_EQ(TileLabel(2, 3, l, QStringLiteral("plakat.mzb"), false),
              QStringLiteral("Reihe 2, Spalte 3 von 5 × 4 — plakat.mzb"));
    EXPECT_EQ(TileLabel(5, 4, l, QStringLiteral("plakat.mzb"), true),
              QStringLiteral("Reihe 5, Spalte 4 von 5 × 4 — plakat.mzb (leer)"));
}

// An A0 sheet with coloured EPS boxes all over it, some across tile edges, and a
// big one (padded with comments) whose size shows whether the content is in the
// job once.
class TiledSheet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Sheet.SetPaperFormat(piA0);
        Sheet.QuerFormat = false;
        Sheet.PrintFoot = false;
        Sheet.BName = Dir.filePath(QStringLiteral("plakat.mzb"));
        const TEpsColour colours[] = {Qt::red, Qt::green, Qt::blue, Qt::black};
        int n = 0;
        // Six columns, x = 1.0 to 69.5, of six boxes, y = 2.0 to 98.5, make 36 files. The counter
        // n runs on from column to column, so the colours shift: the first column starts red, the
        // second, at n = 6, blue.
        for (double x = 1.0; x < 80.0; x += 13.7)
            for (double y = 2.0; y < 115.0; y += 19.3, ++n)
                Add(QStringLiteral("m%1.eps").arg(n), x, y, 9.0, 7.0, colours[n % 4]);
        QByteArray big = SquareEps(0, 0, 300, 200, Qt::blue, QRect(20, 20, 260, 160));
        // The padding is a newline, 409599 percent signs and a newline, put before showpage. The
        // first newline keeps the preceding line out of the comment and the last ends it, so
        // showpage still runs.
        big.insert(big.indexOf("showpage"), QByteArray(400 * 1024, '%').replace(0, 1, "\n") + "\n");
        const QString file = Dir.filePath(QStringLiteral("gross.eps"));
        ASSERT_TRUE(WriteBytes(file, big));
        AddFile(file, 30.0, 50.0, 300 / PtPerCm, 200 / PtPerCm);
    }

    void Add(const QString &name, double x, double y, double w, double h, TEpsColour c)
    {
        const QString file = Dir.filePath(name);
        ASSERT_TRUE(WriteBytes(file, SquareEps(0, 0, int(w * PtPerCm), int(h * PtPerCm), c,
                                               QRect(2, 2, int(w * PtPerCm) - 4, int(h * PtPerCm) - 4))));
        // The size is worked out again from whole points, so the box fits the file's bounding box
        // without scaling: 9 cm are 255.15 points, cut to 255, and the box is 255 / 28.35 = 8.995
        // cm wide.
        AddFile(file, x, y, int(w * PtPerCm) / PtPerCm, int(h * PtPerCm) / PtPerCm);
    }
    void AddFile(const QString &file, double x, double y, double w, double h)
    {
        auto box = std::make_unique<TEPSBox>(TFPoint{w, h});
        box->PSBoxName = file;
        box->BoxTyp = btBoundingBox;
        box->Orig = {x, y};
        box->Size = {w, h};
        Sheet.EPSList.Add(file, std::move(box));
    }

    TJobSettings Tiles(const char *paper)
    {
        TJobSettings s;
        s.Title = QStringLiteral("plakat.mzb");
        s.Tiles.On = true;
        s.Tiles.Paper = QString::fromLatin1(paper);
        s.Tiles.Overlap = 1.0;
        return s;
    }

    QTemporaryDir Dir;
    TSheet Sheet;
};

// Every pixel of the tile's printable area is found in the whole sheet's rendering
// at the tile's offset, within one pixel.
int MismatchesAgainstSheet(const TGsPage &tile, const TGsPage &sheet, double offX, double offY, int dpi,
                           const TTileLayout &l)
{
    const double px = dpi / 72.0 * PtPerCm; // pixels per cm
    // One pixel further inside than the margin on each side, because the area's edge may fall
    // within a pixel. At 100 dpi a centimetre is 39.375 pixels.
    const int left = int(std::ceil(TileMargin * px)) + 1, right = int((TileMargin + l.AreaWidth()) * px) - 1;
    const int top = tile.Height - int((TileMargin + l.AreaHeight()) * px) + 1,
              bottom = tile.Height - int(std::ceil(TileMargin * px)) - 1;
    int bad = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            // Sheet pixel of the same place: tile x from the area's left edge plus the tile's origin.
            const double sx = x - TileMargin * px + offX * px;
            // Image rows count down from the top while offY and the area are measured up from the
            // bottom edge. The first bracket is the sheet row of the area's top, the second how
            // far y lies below that top on the tile.
            const double sy = (sheet.Height - (offY + l.AreaHeight()) * px) + (y - (tile.Height - (TileMargin + l.AreaHeight()) * px));
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int qx = int(std::lround(sx)) + dx, qy = int(std::lround(sy)) + dy;
                    // Beyond the sheet's edge a tile shows white paper.
                    const bool onSheet = qx >= 0 && qy >= 0 && qx < sheet.Width && qy < sheet.Height;
                    // A match anywhere in the 3 x 3 neighbourhood counts, and the loops stop at
                    // the first; tile and sheet are rasterised at different fractions of a pixel,
                    // so an edge may land one pixel off.
                    found = (onSheet ? sheet.Pixel(qx, qy) : 0xffffffu) == tile.Pixel(x, y);
                }
            bad += !found;
        }
    return bad;
}

struct TTiledCase
{
    const char *Name;
    TPaperFormat Sheet;
    const char *Paper;
    // Tiles expected, which is the number of cells in the grid: the test finds the tile at row *
    // Cols + col.
    int Pages;
};

// A turned tile's page as it lies on the sheet: the job turns the upright paper
// by 90 degrees, as it does for a landscape sheet.
TGsPage Upright(const TGsPage &page)
{
    TGsPage l;
    l.Width = page.Height;
    l.Height = page.Width;
    l.Rgb.resize(page.Rgb.size());
    for (int y = 0; y < l.Height; ++y)
        for (int x = 0; x < l.Width; ++x) {
            // A quarter turn clockwise: column x comes from the page's row x counted from the
            // bottom, and row y from its column y. On a page 2 wide and 3 high, pixel (0, 0) is
            // read from row 2, column 0, byte 12. The wide type keeps the product from overflowing
            // an int.
            const qsizetype from = (qsizetype(page.Height - 1 - x) * page.Width + y) * 3;
            const qsizetype to = (qsizetype(y) * l.Width + x) * 3;
            l.Rgb[to] = page.Rgb[from];
            l.Rgb[to + 1] = page.Rgb[from + 1];
            l.Rgb[to + 2] = page.Rgb[from + 2];
        }
    return l;
}
void PrintTo(const TTiledCase &c, std::ostream *os) { *os << c.Name; }

class TiledSheetPapers : public TiledSheet, public ::testing::WithParamInterface<TTiledCase>
{};

TEST_P(TiledSheetPapers, TilesLaidTogetherAreTheSheetAndTheContentIsInTheJobOnce)
{
    REQUIRE_GHOSTSCRIPT();
    const TTiledCase &c = GetParam();
    // Replaces the A0 of SetUp, while the boxes stay where they are. On A2 many lie off the sheet,
    // but the big one, from 30 to 40.6 cm across and 50 to 57.1 up, is still on it, so the size
    // check holds there too.
    Sheet.SetPaperFormat(c.Sheet);
    const QString whole = Dir.filePath(QStringLiteral("ganz.ps")), tiled = Dir.filePath(QStringLiteral("kacheln.ps"));
    TJobSettings plain;
    plain.Title = QStringLiteral("plakat.mzb");
    ASSERT_TRUE(PrintSheetJob(whole, Sheet, plain, TJobReporter()).Complete());
    QStringList messages;
    ASSERT_TRUE(PrintSheetJob(tiled, Sheet, Tiles(c.Paper), [&](const QString &m) { messages << m; }).Complete())
        << messages.join(QLatin1Char('\n')).toStdString();

    // The content once: a few kilobytes per page beyond the single page's job.
    const qint64 wholeSize = QFileInfo(whole).size(), tiledSize = QFileInfo(tiled).size();
    // The padded picture has to be in the single job, or the next comparison would prove nothing.
    // With 25 pages that allows 100 KB more, with 12 pages 48 KB, both far less than a second copy
    // of 400 KB.
    EXPECT_GT(wholeSize, 400 * 1024);
    EXPECT_LT(tiledSize, wholeSize + c.Pages * 4 * 1024) << wholeSize << " against " << tiledSize;

    if (qEnvironmentVariableIsSet("KARTAVO_KEEP_TILES")) {
        // QFile::copy does not overwrite, so what an earlier case left is removed first.
        QFile::remove(qEnvironmentVariable("KARTAVO_KEEP_TILES") + QStringLiteral("/ganz.ps"));
        QFile::remove(qEnvironmentVariable("KARTAVO_KEEP_TILES") + QStringLiteral("/kacheln.ps"));
        QFile::copy(whole, qEnvironmentVariable("KARTAVO_KEEP_TILES") + QStringLiteral("/ganz.ps"));
        QFile::copy(tiled, qEnvironmentVariable("KARTAVO_KEEP_TILES") + QStringLiteral("/kacheln.ps"));
    }
    const int dpi = 100;
    const QList<TGsPage> sheetPage = RenderPages(whole, dpi);
    QString errors;
    const QList<TGsPage> tiles = RenderPages(tiled, dpi, &errors);
    ASSERT_EQ(sheetPage.size(), 1);
    ASSERT_EQ(tiles.size(), c.Pages) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("Error"))) << errors.toStdString();

    TTileLayout l;
    // The layout is computed from the sheet and settings the job had, and an empty string means
    // there was no objection. The page count, row order and tile origins below rest on it.
    ASSERT_EQ(TileLayoutFor(Sheet, Tiles(c.Paper).Tiles, l), QString());
    ASSERT_EQ(l.Count(), c.Pages);
    const double px = dpi / 72.0 * PtPerCm;
    for (int row = 0; row < l.Rows; ++row)
        for (int col = 0; col < l.Cols; ++col) {
            SCOPED_TRACE(testing::Message() << "tile row " << row + 1 << " column " << col + 1);
            const TGsPage t = l.Landscape ? Upright(tiles[row * l.Cols + col]) : tiles[row * l.Cols + col];
            EXPECT_NEAR(t.Width, l.PageWidth * px, 2);
            EXPECT_NEAR(t.Height, l.PageHeight * px, 2);
            double x0, y0;
            TileOrigin(l, Sheet.ShownSize().Y, row, col, x0, y0);
            EXPECT_EQ(MismatchesAgainstSheet(t, sheetPage[0], x0, y0, dpi, l), 0);
            // Cut marks in the margin at the printable area's corners, and the label below.
            const double m = TileMargin * PtPerCm;
            // Both points lie a quarter of a centimetre outside the printable area, at two
            // opposite corners, where a mark must be black.
            EXPECT_EQ(PixelAtPoints(t, dpi, m, m - 0.25 * PtPerCm), 0x000000u);
            EXPECT_EQ(PixelAtPoints(t, dpi, m + l.AreaWidth() * PtPerCm, m + l.AreaHeight() * PtPerCm + 0.25 * PtPerCm),
                      0x000000u);
            // Nothing of the sheet in the margin beside the marks.
            EXPECT_EQ(PixelAtPoints(t, dpi, m / 2, l.PageHeight * PtPerCm / 2), 0xffffffu);
        }
    const QString text = GhostscriptText(tiled);
    EXPECT_TRUE(text.contains(QStringLiteral("Reihe 1, Spalte 1 von %1 × %2 — plakat.mzb").arg(l.Rows).arg(l.Cols)))
        << text.left(500).toStdString();
    // One label for each page, so an empty tile must carry one too.
    EXPECT_EQ(text.count(QStringLiteral("— plakat.mzb")), c.Pages);
}

const TTiledCase TiledCases[] = {{"A0OnA4", piA0, "A4", 25}, {"A0OnA3", piA0, "A3", 12}, {"A2OnA4Turned", piA2, "A4", 8}};
INSTANTIATE_TEST_SUITE_P(Papers, TiledSheetPapers, ::testing::ValuesIn(TiledCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST_F(TiledSheet, PdfHasAPagePerTileOfTheTilePaperAndTheContentOnce)
{
    REQUIRE_GHOSTSCRIPT();
    ASSERT_FALSE(QStandardPaths::findExecutable("pdfinfo").isEmpty()) << "pdfinfo is needed: apt-get install poppler-utils";
    const QString pdf = Dir.filePath(QStringLiteral("kacheln.pdf")), single = Dir.filePath(QStringLiteral("ganz.pdf"));
    QStringList messages;
    const auto say = [&](const QString &m) { messages << m; };
    ASSERT_TRUE(PrintSheetPdf(pdf, Sheet, Tiles("A3"), say).Written) << messages.join(QLatin1Char('\n')).toStdString();
    TJobSettings plain;
    ASSERT_TRUE(PrintSheetPdf(single, Sheet, plain, say).Written);
    QProcess info;
    // With a page range pdfinfo lists a size for each page, "Page 1 size:", rather than a single
    // one; 99 is beyond the 12 pages expected.
    info.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                            QStringLiteral("99"), pdf});
    ASSERT_TRUE(info.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(info.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+12\\b")))) << out.toStdString();
    // The program's A3 paper, every page.
    EXPECT_EQ(out.count(QRegularExpression(QStringLiteral("Page +\\d+ size:\\s+839(\\.\\d+)? x 1191(\\.\\d+)? pts"))), 12)
        << out.toStdString();
    EXPECT_LT(QFileInfo(pdf).size(), QFileInfo(single).size() + 12 * 4 * 1024)
        << QFileInfo(single).size() << " against " << QFileInfo(pdf).size();
}

TEST_F(TiledSheet, ASheetThatFitsTheTilePaperPrintsAsOnePageAsWithoutTiles)
{
    Sheet.SetPaperFormat(piA4);
    const QString plainJob = Dir.filePath(QStringLiteral("a.ps")), tiledJob = Dir.filePath(QStringLiteral("b.ps"));
    TJobSettings plain = Tiles("A3");
    // The two settings differ in this flag alone; the creation time is fixed and shared, so the
    // jobs can be compared byte by byte.
    plain.Tiles.On = false;
    plain.Created = QDateTime(QDate(2026, 1, 2), QTime(3, 4));
    TJobSettings tiles = Tiles("A3");
    tiles.Created = plain.Created;
    PrintSheetJob(plainJob, Sheet, plain, TJobReporter());
    PrintSheetJob(tiledJob, Sheet, tiles, TJobReporter());
    QFile a(plainJob), b(tiledJob);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}

} // namespace

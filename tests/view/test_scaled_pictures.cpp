// A scaled and turned picture on the screen where the job prints it: each corner mark
// of the picture, found by its colour in the view and in Ghostscript's rendering of
// the job at the view's zoom, within one pixel; the frame is the box it fills. Pictures
// of other kinds reach both through the EPS they are converted to.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <ostream>
#include <string>

#include "EpsFixtures.h"
#include "GhostscriptRun.h"
#include "ImageFixtures.h"
#include "plot/PlotColors.h"
#include "psout/PsJob.h"
#include "sheet/BoxGeometry.h"
#include "sheet/PictureProbe.h"
#include "view/SheetView.h"

namespace {

// Marks of 30 x 20 pt in the corners of a 200 x 120 pt picture, each its own colour.
const uint32_t MarkColours[4] = {0xFFFF00, 0x00FF00, 0x0000FF, 0x00FFFF};

// The bounding box starts at (50, 40) rather than at zero, so that a lost offset shifts the
// picture and is noticed. The marks run lower left, lower right, upper right, upper left and touch
// its edges: 220 + 30 = 250, 140 + 20 = 160.
QByteArray CornerEps()
{
    QByteArray eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 50 40 250 160\n%%EndComments\n";
    const int xs[4] = {50, 220, 220, 50}, ys[4] = {40, 40, 140, 140};
    for (int c = 0; c < 4; ++c) {
        const uint32_t rgb = MarkColours[c];
        eps += QByteArray::number((rgb >> 16) & 255) + " 255 div " + QByteArray::number((rgb >> 8) & 255) + " 255 div "
            + QByteArray::number(rgb & 255) + " 255 div setrgbcolor " + QByteArray::number(xs[c]) + ' '
            + QByteArray::number(ys[c]) + " 30 20 rectfill\n";
    }
    return eps + "%%EOF\n";
}

// The same marks in a picture of 200 x 120 pt of another kind, its own origin at
// the lower left; a raster image at 2 pixels a point.
QRect OwnMark(int c) { return QRect(c == 1 || c == 2 ? 170 : 0, c >= 2 ? 100 : 0, 30, 20); }

// One channel as PDF wants it, from 0 to 1: shift 16 takes red, 8 green, 0 blue, and 255 becomes
// 1.000. The fixed format keeps out exponents, which PDF numbers cannot have.
QByteArray Channel(uint32_t rgb, int shift) { return QByteArray::number(((rgb >> shift) & 255) / 255.0, 'f', 3); }

// PDF counts y upwards like OwnMark, so the marks go in unflipped.
QByteArray CornerPdf()
{
    TPdfPageSpec p;
    p.MediaBox = "0 0 200 120";
    p.Content.clear();
    for (int c = 0; c < 4; ++c) {
        const QRect r = OwnMark(c);
        p.Content += Channel(MarkColours[c], 16) + ' ' + Channel(MarkColours[c], 8) + ' ' + Channel(MarkColours[c], 0)
            + " rg " + QByteArray::number(r.x()) + ' ' + QByteArray::number(r.y()) + " 30 20 re f ";
    }
    return MakePdf(p);
}

QByteArray CornerSvg()
{
    QByteArray svg = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200pt\" "
                     "height=\"120pt\" viewBox=\"0 0 200 120\">\n";
    for (int c = 0; c < 4; ++c) {
        const QRect r = OwnMark(c);
        // SVG counts y downwards, so a lower mark at y 0 goes to 120 - 0 - 20 = 100 and an upper
        // one at 100 goes to 0.
        svg += "<rect x=\"" + QByteArray::number(r.x()) + "\" y=\"" + QByteArray::number(120 - r.y() - 20)
            + "\" width=\"30\" height=\"20\" fill=\"" + QColor(QRgb(MarkColours[c])).name().toLatin1() + "\"/>\n";
    }
    return svg + "</svg>\n";
}

QImage CornerImage()
{
    QImage img(400, 240, QImage::Format_RGB32);
    // A new QImage holds no defined pixels. White also matches none of the marks, each of which
    // has a channel at 0.
    img.fill(Qt::white);
    QPainter p(&img);
    for (int c = 0; c < 4; ++c) {
        const QRect r = OwnMark(c);
        // Flipped as in the SVG, then doubled: the upper right mark, (170, 100) in points, lands
        // at pixel (340, 0).
        p.fillRect(QRect(2 * r.x(), 2 * (120 - r.y() - 20), 60, 40), QColor(QRgb(MarkColours[c])));
    }
    return img;
}

// The picture file of the kind (its suffix), and where the box finds the picture's
// bounding box within it.
bool MakeCornerPicture(const QString &file, const QString &kind, TEPSBox &box)
{
    bool written = false;
    if (kind == QLatin1String("eps"))
        written = WriteBytes(file, CornerEps());
    else if (kind == QLatin1String("pdf"))
        written = WritePictureFile(file, CornerPdf());
    else if (kind == QLatin1String("svg"))
        written = WritePictureFile(file, CornerSvg());
    else
        written = SaveImage(CornerImage(), file, kind == QLatin1String("png") ? "PNG" : kind == QLatin1String("jpg") ? "JPEG" : "TIFF",
                            144, 95);
    if (!written)
        return false;
    // For the EPS the box is known from its bounding box comment, 50 40 250 160. For the other
    // kinds the probe fills in type, offset and size.
    if (kind == QLatin1String("eps")) {
        box.BoxTyp = btBoundingBox;
        box.Offs = TFPoint{50 / PointsPerCm, 40 / PointsPerCm};
        box.Size = TFPoint{200 / PointsPerCm, 120 / PointsPerCm};
        return true;
    }
    QString message;
    const bool probed = ProbePictureFile(file, 1, box.BoxTyp, box.Offs, box.Size, message);
    EXPECT_TRUE(probed) << message.toStdString();
    return probed;
}

// Pixels at least about half covered by the mark, as both renderings smooth their edges.
bool IsMark(uint32_t pixel, uint32_t colour)
{
    // On white, a yellow pixel covered to 60 % has blue 102 and counts; at 50 % blue is about 128
    // and it does not. Any two marks differ by 255 in some channel, more than twice 110, so a
    // pixel cannot pass for two of them.
    for (int shift : {16, 8, 0}) {
        const int want = int((colour >> shift) & 255), have = int((pixel >> shift) & 255);
        if (std::abs(want - have) > 110)
            return false;
    }
    return true;
}

// Returns the smallest rectangle round all pixels of the mark, empty if there are none. One stray
// pixel of that colour elsewhere would stretch it. The pixel getter is a parameter so that the
// window's image and Ghostscript's page are measured alike.
template <class PixelAt> QRect MarkRect(int w, int h, uint32_t colour, PixelAt pixel)
{
    QRect r;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (IsMark(pixel(x, y), colour))
                r |= QRect(x, y, 1, 1);
    return r;
}

struct TViewCase
{
    const char *name;
    const char *kind; // the picture file's suffix
    double sx, sy;
    int rotation;
};

void PrintTo(const TViewCase &c, std::ostream *os) { *os << c.name; }

class ScaledOnScreen : public ::testing::TestWithParam<TViewCase>
{
};

TEST_P(ScaledOnScreen, CornersWhereTheJobPrintsThem)
{
    REQUIRE_GHOSTSCRIPT();
    const TViewCase &c = GetParam();
    QTemporaryDir dir;
    qputenv("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")).toUtf8());
    const QString file = dir.filePath(QStringLiteral("ecken.") + QString::fromLatin1(c.kind));

    TSheet sheet;
    sheet.SetPaperFormat(piA4);
    sheet.QuerFormat = false;
    sheet.PrintFoot = false;
    auto box = std::make_unique<TEPSBox>(TFPoint{1, 1});
    box->PSBoxName = file;
    ASSERT_TRUE(MakeCornerPicture(file, QString::fromLatin1(c.kind), *box));
    box->Orig = TFPoint{4.0, 9.0};
    box->XScale = c.sx;
    box->YScale = c.sy;
    box->Rotation = c.rotation;
    // Kept for the frame check at the end, as box is null once it is moved into the list.
    const TEPSBox placed = *box;
    sheet.EPSList.Add(file, std::move(box));

    // Frame and labels in black: red text over a green mark would read as a yellow one.
    const TColor frameColour = PlotColors[4];
    PlotColors[4] = MakeColor(0, 0, 0);
    // PlotColors outlives the test, so the colour is put back however the test ends, an early
    // return from an ASSERT included.
    struct TRestore
    {
        TColor c;
        ~TRestore() { PlotColors[4] = c; }
    } restore{frameColour};
    // The view fills the host without margins; the scroll bars stay hidden and out of the layout,
    // so they cover none of it. All of these are children of host and deleted with it.
    QWidget host;
    auto *grid = new QGridLayout(&host);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *vert = new QScrollBar(Qt::Vertical, &host), *horz = new QScrollBar(Qt::Horizontal, &host);
    vert->hide();
    horz->hide();
    auto *view = new TSheetView(sheet, horz, vert, &host);
    grid->addWidget(view, 0, 0);
    host.resize(700, 900);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    view->Invalidate();
    // The first paint asks for the picture. Once the service is idle the view is invalidated
    // again, so that the image taken holds the picture itself.
    view->repaint();
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->PictureService().Idle(); }, 30000));
    view->Invalidate();
    const QImage shot = view->Image();
    if (qEnvironmentVariableIsSet("KARTAVO_SHOT"))
        shot.save(QStringLiteral("/tmp/shot_%1.png").arg(QString::fromLatin1(c.name)));

    // The job at the view's zoom, its page's top left corner on the view's.
    const TFPoint shown = sheet.ShownSize();
    // Sheet y grows upwards, so the page's top left corner is (0, height).
    QPoint topLeft, bottomRight;
    view->SheetToScreen(topLeft, 0, shown.Y);
    view->SheetToScreen(bottomRight, shown.X, 0);
    const double pixelsPerCm = (bottomRight.x() - topLeft.x()) / shown.X;
    const QString job = dir.filePath(QStringLiteral("job.ps"));
    ASSERT_TRUE(PrintSheetJob(job, sheet, TJobSettings(), TJobReporter()).Complete());
    // With 30 pixels to the centimetre this gives 30 * 72 / 28.35, about 76.2 dpi. The fraction
    // matters: at 76 dpi the foot of an A4 page would already be off by over 2 pixels.
    const double dpi = pixelsPerCm * 72.0 / PointsPerCm;
    QTemporaryDir out;
    // GraphicsAlphaBits smooths the edges, so partly covered pixels get mixed colours as on the
    // screen and one threshold fits both.
    const TGsRun run = RunGhostscript({QStringLiteral("-sDEVICE=ppmraw"), QStringLiteral("-r%1").arg(dpi, 0, 'f', 4),
                                       QStringLiteral("-dGraphicsAlphaBits=4"),
                                       QStringLiteral("-sOutputFile=") + out.filePath(QStringLiteral("p.ppm")), job});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    QFile ppm(out.filePath(QStringLiteral("p.ppm")));
    ASSERT_TRUE(ppm.open(QIODevice::ReadOnly));
    const TGsPage page = ReadPpm(ppm.readAll());
    ASSERT_FALSE(page.IsNull());
    if (qEnvironmentVariableIsSet("KARTAVO_SHOT"))
        QFile::copy(out.filePath(QStringLiteral("p.ppm")), QStringLiteral("/tmp/page_%1.ppm").arg(QString::fromLatin1(c.name)));

    // Each mark is found by its own colour, so a mirrored picture or one turned the wrong way
    // fails even where its outline is right.
    for (int m = 0; m < 4; ++m) {
        const QRect onScreen = MarkRect(shot.width(), shot.height(), MarkColours[m],
                                        [&](int x, int y) { return uint32_t(shot.pixel(x, y)) & 0xFFFFFF; });
        // The page's pixel (0, 0) is its top left corner; moving by topLeft puts it into the
        // view's coordinates.
        const QRect onPaper = MarkRect(page.Width, page.Height, MarkColours[m],
                                       [&](int x, int y) { return page.Pixel(x, y); })
                                  .translated(topLeft);
        SCOPED_TRACE(testing::Message() << "mark " << m << " on the screen " << onScreen.left() << ","
                                        << onScreen.top() << " " << onScreen.right() << "," << onScreen.bottom()
                                        << ", on paper " << onPaper.left() << "," << onPaper.top() << " "
                                        << onPaper.right() << "," << onPaper.bottom());
        // Checked before the edges, since an empty QRect has edges too, left 0 and right -1, that
        // mean nothing.
        ASSERT_FALSE(onScreen.isEmpty());
        ASSERT_FALSE(onPaper.isEmpty());
        EXPECT_NEAR(onScreen.left(), onPaper.left(), 1);
        EXPECT_NEAR(onScreen.right(), onPaper.right(), 1);
        EXPECT_NEAR(onScreen.top(), onPaper.top(), 1);
        EXPECT_NEAR(onScreen.bottom(), onPaper.bottom(), 1);
    }
    // The frame is the box the picture fills.
    const TFRect f = BoxFrame(placed);
    QPoint a, b;
    view->SheetToScreen(a, f.Left, f.Top);
    view->SheetToScreen(b, f.Right, f.Bottom);
    // The marks sit in the corners, so their union reaches all four sides of the picture after any
    // quarter turn.
    QRect all;
    for (uint32_t colour : MarkColours)
        all |= MarkRect(shot.width(), shot.height(), colour,
                        [&](int x, int y) { return uint32_t(shot.pixel(x, y)) & 0xFFFFFF; });
    EXPECT_NEAR(all.left(), a.x(), 1);
    EXPECT_NEAR(all.top(), a.y(), 1);
    EXPECT_NEAR(all.right(), b.x(), 1);
    EXPECT_NEAR(all.bottom(), b.y(), 1);
    qunsetenv("XDG_CACHE_HOME");
}

std::string ViewName(const ::testing::TestParamInfo<TViewCase> &info) { return info.param.name; }

// Unequal factors with a quarter turn tell the order of scaling and turning apart: 200 x 120 at 2
// and 0.5 is 400 x 60, turned 60 x 400; turned first it would be 120 x 200 and then 240 x 100.
INSTANTIATE_TEST_SUITE_P(
    FactorsAndTurns, ScaledOnScreen,
    ::testing::Values(TViewCase{"Natural", "eps", 1, 1, 0}, TViewCase{"HalfLeft", "eps", 0.5, 0.5, 90},
                      TViewCase{"DoubleUpsideDown", "eps", 2, 2, 180}, TViewCase{"UnequalRight", "eps", 2, 0.5, 270},
                      TViewCase{"UnequalUpright", "eps", 0.5, 2, 0}, TViewCase{"UnequalLeft", "eps", 1.5, 0.75, 90},
                      TViewCase{"PdfHalfLeft", "pdf", 0.5, 0.5, 90}, TViewCase{"PdfUnequalRight", "pdf", 2, 0.5, 270},
                      TViewCase{"SvgHalfLeft", "svg", 0.5, 0.5, 90}, TViewCase{"SvgUnequalRight", "svg", 2, 0.5, 270},
                      TViewCase{"PngHalfLeft", "png", 0.5, 0.5, 90}, TViewCase{"PngUnequalRight", "png", 2, 0.5, 270},
                      TViewCase{"JpegHalfLeft", "jpg", 0.5, 0.5, 90},
                      TViewCase{"JpegUnequalRight", "jpg", 2, 0.5, 270},
                      TViewCase{"TiffHalfLeft", "tif", 0.5, 0.5, 90},
                      TViewCase{"TiffUnequalRight", "tif", 2, 0.5, 270}),
    ViewName);

} // namespace

// Pictures of other kinds (PDF, SVG, PNG, JPEG, TIFF) scaled and turned land in
// the job where the sheet's model puts them, as EPS files do: each coloured
// corner mark where the box's geometry says, and nothing beyond the box's frame.
// Drawings are measured by Ghostscript's bbox device, a file per mark, within
// 0.2 pt. A raster image always paints all its pixels, so its marks are told
// apart by colour on a rendered page instead: within half of one of the image's
// own pixels on the paper, or 0.2 pt (the render's pixel) where that is more. A
// JPEG keeps its colours at half its resolution (a colour sample for 2 x 2
// pixels) and its decoder smooths between the samples: there within one sample.
#include "EpsFixtures.h"
#include "GhostscriptRun.h"
#include "ImageFixtures.h"
#include "psout/PsJob.h"
#include "sheet/BoxGeometry.h"
#include "sheet/PictureProbe.h"
#include "sheet/Sheet.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// 192 x 96 pt with a mark of its own colour inside each corner (48 x 32 pt):
// lower left red, lower right green, upper right blue, upper left black. The
// raster images have 2 pixels a point, the marks on whole blocks of 16 pixels,
// so that a JPEG keeps their edges.
constexpr int W = 192, H = 96, MarkW = 48, MarkH = 32, PixelsPerPt = 2;
const QRgb Colours[4] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(0, 0, 0)};
const char *const CornerNames[4] = {"lower left", "lower right", "upper right", "upper left"};

// The mark in the picture's own points (y up).
QRectF MarkRect(int corner)
{
    return QRectF(corner == 1 || corner == 2 ? W - MarkW : 0, corner >= 2 ? H - MarkH : 0, MarkW, MarkH);
}

QByteArray Num(double v) { return QByteArray::number(v, 'g', 6); }

// Only the one corner's mark, or all four (-1), on nothing.
QByteArray PdfMarks(int corner)
{
    TPdfPageSpec p;
    p.MediaBox = "0 0 " + Num(W) + ' ' + Num(H);
    p.Content.clear();
    for (int c = 0; c < 4; ++c) {
        if (corner >= 0 && c != corner)
            continue;
        const QRectF r = MarkRect(c);
        p.Content += Num(qRed(Colours[c]) / 255) + ' ' + Num(qGreen(Colours[c]) / 255) + ' '
            + Num(qBlue(Colours[c]) / 255) + " rg " + Num(r.x()) + ' ' + Num(r.y()) + ' ' + Num(r.width()) + ' '
            + Num(r.height()) + " re f ";
    }
    return MakePdf(p);
}

QByteArray SvgMarks(int corner)
{
    QByteArray svg = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(W)
        + "pt\" height=\"" + Num(H) + "pt\" viewBox=\"0 0 " + Num(W) + ' ' + Num(H) + "\">\n";
    for (int c = 0; c < 4; ++c) {
        if (corner >= 0 && c != corner)
            continue;
        const QRectF r = MarkRect(c);
        svg += "<rect x=\"" + Num(r.x()) + "\" y=\"" + Num(H - r.bottom()) + "\" width=\"" + Num(r.width())
            + "\" height=\"" + Num(r.height()) + "\" fill=\"" + QColor(Colours[c]).name().toLatin1() + "\"/>\n";
    }
    return svg + "</svg>\n";
}

// All four marks on pale yellow.
QImage RasterMarks()
{
    QImage img(W * PixelsPerPt, H * PixelsPerPt, QImage::Format_RGB32);
    img.fill(qRgb(255, 255, 153));
    QPainter p(&img);
    for (int c = 0; c < 4; ++c) {
        const QRectF r = MarkRect(c);
        p.fillRect(QRect(int(r.x()) * PixelsPerPt, int(H - r.bottom()) * PixelsPerPt, int(r.width()) * PixelsPerPt,
                         int(r.height()) * PixelsPerPt),
                   QColor(Colours[c]));
    }
    return img;
}

struct TKind
{
    const char *Name;   // in the case's name
    const char *Suffix; // of the file
    const char *Format; // Qt's writer of a raster image; null for a drawing
    double EdgePixels;  // how far a raster image's mark may reach, in its own pixels
};

const TKind Kinds[] = {{"Pdf", "pdf", nullptr, 0.0},
                       {"Svg", "svg", nullptr, 0.0},
                       {"Png", "png", "PNG", 0.5},
                       {"Jpeg", "jpg", "JPEG", 2.0},
                       {"Tiff", "tif", "TIFF", 0.5}};

struct TKindCase
{
    std::string Name;
    TKind Kind;
    double XScale, YScale;
    int Rotation;
};
void PrintTo(const TKindCase &c, std::ostream *os) { *os << c.Name; }

// Every factor upright, every turn at the unequal factors: what a wrong order of
// turn and scale or a wrong offset of a turn would show, at a sensible run time.
std::vector<TKindCase> KindCases()
{
    struct TPlacing
    {
        const char *Name;
        double XScale, YScale;
        int Rotation;
    };
    const TPlacing placings[] = {{"Quarter", 0.25, 0.25, 0},      {"Natural", 1, 1, 0},
                                 {"TwoAndAHalf", 2.5, 2.5, 0},    {"Unequal", 2, 0.5, 0},
                                 {"UnequalLeft", 2, 0.5, 90},     {"UnequalUpsideDown", 2, 0.5, 180},
                                 {"UnequalRight", 2, 0.5, 270}};
    std::vector<TKindCase> cases;
    for (const TKind &kind : Kinds)
        for (const TPlacing &p : placings)
            cases.push_back(TKindCase{std::string(kind.Name) + p.Name, kind, p.XScale, p.YScale, p.Rotation});
    return cases;
}

// The file of the picture; for a drawing with only the one corner's mark, or all four (-1).
QString MakePicture(const QTemporaryDir &dir, const TKind &kind, int corner)
{
    const QString path = dir.filePath(QStringLiteral("ecke%1.").arg(corner + 1) + QString::fromLatin1(kind.Suffix));
    const QString suffix = QString::fromLatin1(kind.Suffix);
    if (suffix == QLatin1String("pdf"))
        EXPECT_TRUE(WritePictureFile(path, PdfMarks(corner)));
    else if (suffix == QLatin1String("svg"))
        EXPECT_TRUE(WritePictureFile(path, SvgMarks(corner)));
    else
        EXPECT_TRUE(SaveImage(RasterMarks(), path, kind.Format, 72.0 * PixelsPerPt, 95)) << kind.Format;
    return path;
}

// Enough room for the largest frame.
constexpr double PaperW = 20.0, PaperH = 16.0;

struct TPlaced
{
    TEPSBox Box{TFPoint{1, 1}};
    QString Job;
};

TPlaced Place(const QTemporaryDir &dir, const QString &file, const TKindCase &c)
{
    TPlaced placed;
    TSheet sheet;
    sheet.QuerFormat = false;
    sheet.UserSize = TFPoint{PaperW, PaperH};
    sheet.SetPaperFormat(piUser);
    sheet.InitSheetGeometry(sheet.PapSize);
    sheet.PrintFoot = false;
    auto box = std::make_unique<TEPSBox>(sheet.BoxSize);
    box->PSBoxName = file;
    QString message;
    EXPECT_TRUE(ProbePictureFile(file, 1, box->BoxTyp, box->Offs, box->Size, message)) << message.toStdString();
    box->Orig = TFPoint{1.0, 1.0};
    box->XScale = c.XScale;
    box->YScale = c.YScale;
    box->Rotation = c.Rotation;
    placed.Box = *box;
    sheet.EPSList.Add(file, std::move(box));
    placed.Job = dir.filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".ps"));
    TJobSettings settings;
    settings.ConversionFolder = dir.filePath(QStringLiteral("cache"));
    QStringList messages;
    EXPECT_TRUE(PrintSheetJob(placed.Job, sheet, settings, [&](const QString &m) { messages << m; }).Complete())
        << messages.join('\n').toStdString();
    return placed;
}

// What the model says a rectangle of the picture's own points covers on the paper, in points.
QRectF ModelRect(const TEPSBox &box, const QRectF &own)
{
    const TFPoint a = PaperPoint(box, TFPoint{own.left() / PointsPerCm, own.top() / PointsPerCm});
    const TFPoint b = PaperPoint(box, TFPoint{own.right() / PointsPerCm, own.bottom() / PointsPerCm});
    return QRectF(QPointF(std::min(a.X, b.X) * PointsPerCm, std::min(a.Y, b.Y) * PointsPerCm),
                  QPointF(std::max(a.X, b.X) * PointsPerCm, std::max(a.Y, b.Y) * PointsPerCm));
}

QRectF FrameRect(const TEPSBox &box)
{
    const TFRect f = BoxFrame(box);
    return QRectF(QPointF(f.Left * PointsPerCm, f.Bottom * PointsPerCm), QPointF(f.Right * PointsPerCm, f.Top * PointsPerCm));
}

void ExpectNear(const QRectF &drawn, const QRectF &model, double tolX, double tolY, const std::string &what)
{
    EXPECT_NEAR(drawn.left(), model.left(), tolX) << what;
    EXPECT_NEAR(drawn.right(), model.right(), tolX) << what;
    EXPECT_NEAR(drawn.top(), model.top(), tolY) << what;
    EXPECT_NEAR(drawn.bottom(), model.bottom(), tolY) << what;
}

// Red, green, blue, black or neither (-1), with room for the JPEG's losses.
int CornerOf(uint32_t rgb)
{
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    for (int c = 0; c < 4; ++c)
        if (std::abs(r - qRed(Colours[c])) < 60 && std::abs(g - qGreen(Colours[c])) < 60
            && std::abs(b - qBlue(Colours[c])) < 60)
            return c;
    return -1;
}

class ScaledPictureOfKind : public testing::TestWithParam<TKindCase>
{
};

TEST_P(ScaledPictureOfKind, EachMarkLandsWhereTheModelSaysAndNothingBeyondTheFrame)
{
    REQUIRE_GHOSTSCRIPT();
    const TKindCase &c = GetParam();
    QTemporaryDir dir;
    const bool raster = c.Kind.Format != nullptr;

    // The whole picture: exactly the frame (a drawing by its four marks, an image by all its pixels).
    const TPlaced all = Place(dir, MakePicture(dir, c.Kind, -1), c);
    ExpectNear(GhostscriptBoundingBox(all.Job), FrameRect(all.Box), 0.2, 0.2, "frame");

    if (!raster) {
        for (int corner = 0; corner < 4; ++corner) {
            const TPlaced one = Place(dir, MakePicture(dir, c.Kind, corner), c);
            ExpectNear(GhostscriptBoundingBox(one.Job), ModelRect(one.Box, MarkRect(corner)), 0.2, 0.2,
                       CornerNames[corner]);
        }
        return;
    }

    // The reach on the paper, turned with the picture.
    const double reach = c.Kind.EdgePixels / PixelsPerPt;
    const QRectF edge = ModelRect(all.Box, QRectF(0, 0, reach, reach));
    const double tolX = std::max(0.2, edge.width()), tolY = std::max(0.2, edge.height());
    constexpr int Dpi = 360; // a pixel of 0.2 pt
    const QList<TGsPage> pages = RenderPages(all.Job, Dpi);
    ASSERT_EQ(pages.size(), 1);
    const TGsPage &page = pages.first();
    QRect found[4];
    for (int y = 0; y < page.Height; ++y)
        for (int x = 0; x < page.Width; ++x) {
            const int corner = CornerOf(page.Pixel(x, y));
            if (corner >= 0)
                found[corner] |= QRect(x, y, 1, 1);
        }
    const double pt = 72.0 / Dpi;
    for (int corner = 0; corner < 4; ++corner) {
        ASSERT_FALSE(found[corner].isEmpty()) << CornerNames[corner] << " not drawn";
        const QRect &f = found[corner];
        const QRectF drawn(QPointF(f.left() * pt, (page.Height - 1 - f.bottom()) * pt),
                           QPointF((f.right() + 1) * pt, (page.Height - f.top()) * pt));
        ExpectNear(drawn, ModelRect(all.Box, MarkRect(corner)), tolX, tolY, CornerNames[corner]);
    }
}

INSTANTIATE_TEST_SUITE_P(KindsFactorsAndTurns, ScaledPictureOfKind, testing::ValuesIn(KindCases()),
                         [](const testing::TestParamInfo<TKindCase> &info) { return info.param.Name; });

} // namespace

// Pictures of other kinds (PDF, SVG, PNG, JPEG) scaled and turned land in the
// job where the sheet's model puts them, as EPS files do: the whole picture
// exactly the box's frame (Ghostscript's bbox device, within 0.2 pt), and each
// coloured corner where the box's geometry says.
#include "GhostscriptRun.h"
#include "ImageFixtures.h"
#include "psout/PsJob.h"
#include "sheet/BoxGeometry.h"
#include "sheet/PictureProbe.h"
#include "sheet/Sheet.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

namespace {

// 200 x 100 pt, pale yellow, with a corner of its own colour at each corner
// (40 x 30 pt): lower left red, lower right green, upper right blue, upper left black.
constexpr int W = 200, H = 100, CornerW = 40, CornerH = 30;
const QRgb Colours[4] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(0, 0, 0)};

// The corner's lower left in the picture's own points (y up).
QPointF CornerAt(int corner)
{
    return QPointF(corner == 1 || corner == 2 ? W - CornerW : 0, corner >= 2 ? H - CornerH : 0);
}

QByteArray PdfCorners()
{
    TPdfPageSpec p;
    p.MediaBox = "0 0 200 100";
    p.Content = "1 1 0.6 rg 0 0 200 100 re f";
    for (int c = 0; c < 4; ++c) {
        const QPointF at = CornerAt(c);
        p.Content += ' ' + QByteArray::number(qRed(Colours[c]) / 255) + ' ' + QByteArray::number(qGreen(Colours[c]) / 255)
            + ' ' + QByteArray::number(qBlue(Colours[c]) / 255) + " rg " + QByteArray::number(at.x()) + ' '
            + QByteArray::number(at.y()) + " 40 30 re f";
    }
    return MakePdf(p);
}

QByteArray SvgCorners()
{
    QByteArray svg = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200pt\" "
                     "height=\"100pt\" viewBox=\"0 0 200 100\">\n<rect width=\"200\" height=\"100\" fill=\"#ffff99\"/>\n";
    for (int c = 0; c < 4; ++c) {
        const QPointF at = CornerAt(c);
        svg += "<rect x=\"" + QByteArray::number(at.x()) + "\" y=\"" + QByteArray::number(H - CornerH - at.y())
            + "\" width=\"40\" height=\"30\" fill=\"" + QColor(Colours[c]).name().toLatin1() + "\"/>\n";
    }
    return svg + "</svg>\n";
}

QImage RasterCorners()
{
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(qRgb(255, 255, 153));
    QPainter p(&img);
    for (int c = 0; c < 4; ++c) {
        const QPointF at = CornerAt(c);
        p.fillRect(QRectF(at.x(), H - CornerH - at.y(), CornerW, CornerH), QColor(Colours[c]));
    }
    return img;
}

QString MakeCorners(const QTemporaryDir &dir, const std::string &kind)
{
    const QString path = dir.filePath(QStringLiteral("ecken.") + QString::fromStdString(kind));
    if (kind == "pdf")
        EXPECT_TRUE(WritePictureFile(path, PdfCorners()));
    else if (kind == "svg")
        EXPECT_TRUE(WritePictureFile(path, SvgCorners()));
    else
        EXPECT_TRUE(SaveImage(RasterCorners(), path, kind == "png" ? "PNG" : "JPEG", 72, 95));
    return path;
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

struct TKindCase
{
    const char *Name;
    const char *Kind; // the file's suffix
    double XScale, YScale;
    int Rotation;
};
void PrintTo(const TKindCase &c, std::ostream *os) { *os << c.Name; }

class ScaledPictureOfKind : public testing::TestWithParam<TKindCase>
{
};

TEST_P(ScaledPictureOfKind, FillsItsFrameWithEachCornerWhereTheModelSays)
{
    const TKindCase &c = GetParam();
    QTemporaryDir dir;
    const QString file = MakeCorners(dir, c.Kind);
    TSheet sheet;
    sheet.SetPaperFormat(piA4);
    sheet.QuerFormat = false;
    sheet.PrintFoot = false;
    auto box = std::make_unique<TEPSBox>(sheet.BoxSize);
    box->PSBoxName = file;
    QString message;
    ASSERT_TRUE(ProbePictureFile(file, 1, box->BoxTyp, box->Offs, box->Size, message)) << message.toStdString();
    box->Orig = TFPoint{3.0, 4.0};
    box->XScale = c.XScale;
    box->YScale = c.YScale;
    box->Rotation = c.Rotation;
    const TEPSBox model = *box;
    sheet.EPSList.Add(file, std::move(box));
    const QString job = dir.filePath(QStringLiteral("job.ps"));
    TJobSettings settings;
    settings.ConversionFolder = dir.filePath(QStringLiteral("cache"));
    QStringList messages;
    ASSERT_TRUE(PrintSheetJob(job, sheet, settings, [&](const QString &m) { messages << m; }).Complete())
        << messages.join('\n').toStdString();

    const TFRect f = BoxFrame(model);
    const QRectF drawn = GhostscriptBoundingBox(job);
    EXPECT_NEAR(drawn.left(), f.Left * PointsPerCm, 0.2);
    EXPECT_NEAR(drawn.right(), f.Right * PointsPerCm, 0.2);
    EXPECT_NEAR(drawn.top(), f.Bottom * PointsPerCm, 0.2);
    EXPECT_NEAR(drawn.bottom(), f.Top * PointsPerCm, 0.2);

    constexpr int Dpi = 144;
    const QList<TGsPage> pages = RenderPages(job, Dpi);
    ASSERT_EQ(pages.size(), 1);
    for (int corner = 0; corner < 4; ++corner) {
        // The middle of the corner, in the picture's own cm, onto the paper.
        const QPointF mid = CornerAt(corner) + QPointF(CornerW / 2.0, CornerH / 2.0);
        const TFPoint at = PaperPoint(model, TFPoint{mid.x() / PointsPerCm, mid.y() / PointsPerCm});
        EXPECT_EQ(CornerOf(PixelAtPoints(pages.first(), Dpi, at.X * PointsPerCm, at.Y * PointsPerCm)), corner)
            << "corner " << corner;
    }
}

INSTANTIATE_TEST_SUITE_P(
    KindsFactorsAndTurns, ScaledPictureOfKind,
    testing::Values(TKindCase{"PdfQuarter", "pdf", 0.25, 0.25, 0}, TKindCase{"PdfNaturalLeft", "pdf", 1, 1, 90},
                    TKindCase{"PdfTwoAndAHalfUpsideDown", "pdf", 2.5, 2.5, 180},
                    TKindCase{"PdfUnequalRight", "pdf", 2, 0.5, 270}, TKindCase{"SvgQuarter", "svg", 0.25, 0.25, 0},
                    TKindCase{"SvgNaturalLeft", "svg", 1, 1, 90},
                    TKindCase{"SvgTwoAndAHalfUpsideDown", "svg", 2.5, 2.5, 180},
                    TKindCase{"SvgUnequalRight", "svg", 2, 0.5, 270}, TKindCase{"PngQuarter", "png", 0.25, 0.25, 0},
                    TKindCase{"PngNaturalLeft", "png", 1, 1, 90},
                    TKindCase{"PngTwoAndAHalfUpsideDown", "png", 2.5, 2.5, 180},
                    TKindCase{"PngUnequalRight", "png", 2, 0.5, 270}, TKindCase{"JpegQuarter", "jpg", 0.25, 0.25, 0},
                    TKindCase{"JpegNaturalLeft", "jpg", 1, 1, 90},
                    TKindCase{"JpegTwoAndAHalfUpsideDown", "jpg", 2.5, 2.5, 180},
                    TKindCase{"JpegUnequalRight", "jpg", 2, 0.5, 270}),
    [](const testing::TestParamInfo<TKindCase> &info) { return std::string(info.param.Name); });

} // namespace

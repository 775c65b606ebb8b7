// One EPS rendered by Ghostscript: the bounding box becomes the picture, pixel for pixel,
// and every failure comes back as a one-line message.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <ostream>

#include "EpsFixtures.h"
#include "preview/EpsRender.h"

namespace {

const QColor Green(0, 153, 51);

struct GeometryCase
{
    const char *Name;
    TEpsBBox BBox;
    QRect Fill;   // EPS coordinates
    QSize Pixels;
    QRect Expect; // picture pixels, top row 0
};

void PrintTo(const GeometryCase &c, std::ostream *os) { *os << c.Name; }

class RenderGeometry : public ::testing::TestWithParam<GeometryCase>
{
};

// Every pixel of Expect is the fill colour and opaque, every other one transparent.
TEST_P(RenderGeometry, FillLandsOnTheExpectedPixels)
{
    REQUIRE_GHOSTSCRIPT();
    const GeometryCase &c = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("square.eps"));
    ASSERT_TRUE(WriteBytes(file, SquareEps(c.BBox.Llx, c.BBox.Lly, c.BBox.Urx, c.BBox.Ury, Green, c.Fill)));
    TRenderRequest request;
    request.FileName = file;
    request.BBox = c.BBox;
    request.Pixels = c.Pixels;
    const TRenderResult r = RenderEps(request);
    ASSERT_TRUE(r.Ok) << r.Message.toStdString();
    ASSERT_EQ(r.Image.size(), c.Pixels);
    int wrong = 0;
    for (int y = 0; y < r.Image.height(); ++y)
        for (int x = 0; x < r.Image.width(); ++x) {
            const QColor px = r.Image.pixelColor(x, y);
            const bool inside = c.Expect.contains(x, y);
            const bool ok = inside ? (px.alpha() == 255 && std::abs(px.red() - Green.red()) <= 2
                                      && std::abs(px.green() - Green.green()) <= 2
                                      && std::abs(px.blue() - Green.blue()) <= 2)
                                   : px.alpha() == 0;
            if (!ok && ++wrong <= 3)
                ADD_FAILURE() << "pixel " << x << "," << y << (inside ? " should be filled" : " should be clear");
        }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderGeometry,
    ::testing::Values(
        GeometryCase{"WholeBoxAtTheOrigin", {0, 0, 100, 50}, QRect(), QSize(100, 50), QRect(0, 0, 100, 50)},
        // The box's lower-left corner is the picture's; the lower-left quarter is filled.
        GeometryCase{"OffsetBoxLowerLeftQuarter", {100, 200, 200, 300}, QRect(100, 200, 50, 50), QSize(200, 200),
                     QRect(0, 100, 100, 100)},
        GeometryCase{"NegativeBoxRightHalf", {-50, -20, 50, 80}, QRect(0, -20, 50, 100), QSize(100, 100),
                     QRect(50, 0, 50, 100)},
        // Other scales across and up: the picture fills the pixels it is asked for.
        GeometryCase{"StretchedTopStrip", {10, 10, 110, 110}, QRect(10, 85, 100, 25), QSize(300, 80),
                     QRect(0, 0, 300, 20)},
        // Drawing outside the bounding box does not show.
        GeometryCase{"CroppedAtTheBox", {0, 0, 100, 100}, QRect(-100, -100, 150, 150), QSize(100, 100),
                     QRect(0, 50, 50, 50)}),
    [](const ::testing::TestParamInfo<GeometryCase> &info) { return std::string(info.param.Name); });

struct FailureCase
{
    const char *Name;
    QByteArray Eps;
    QString Program;
    int TimeLimitMs;
    QString MessageStart;
};

void PrintTo(const FailureCase &c, std::ostream *os) { *os << c.Name; }

class RenderFailure : public ::testing::TestWithParam<FailureCase>
{
};

TEST_P(RenderFailure, GivesNoPictureAndSaysWhy)
{
    const FailureCase &c = GetParam();
    if (c.Program == QStringLiteral("gs")) {
        REQUIRE_GHOSTSCRIPT();
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bad.eps"));
    ASSERT_TRUE(WriteBytes(file, c.Eps));
    TRenderRequest request;
    request.Program = c.Program;
    request.FileName = file;
    request.BBox = TEpsBBox{0, 0, 100, 100};
    request.Pixels = QSize(50, 50);
    request.TimeLimitMs = c.TimeLimitMs;
    const TRenderResult r = RenderEps(request);
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Image.isNull());
    EXPECT_TRUE(r.Message.startsWith(c.MessageStart)) << r.Message.toStdString();
    EXPECT_FALSE(r.Message.contains(QLatin1Char('\n')));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderFailure,
    ::testing::Values(FailureCase{"PostScriptError", ErrorEps(), QStringLiteral("gs"), 20000,
                                  QStringLiteral("Error: /undefined in kaputtesKommando")},
                      FailureCase{"HangStoppedAtTheLimit", HangingEps(), QStringLiteral("gs"), 1500,
                                  QStringLiteral("Ghostscript nach 1.5 s abgebrochen")},
                      FailureCase{"QuitBeforeThePage", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 100\nquit\n",
                                  QStringLiteral("gs"), 20000, QStringLiteral("Ghostscript hat kein Bild geliefert")},
                      FailureCase{"NoGhostscript", SquareEps(0, 0, 100, 100, Qt::red),
                                  QStringLiteral("/nonexistent/gs"), 20000,
                                  QStringLiteral("Ghostscript (/nonexistent/gs) lässt sich nicht starten")}),
    [](const ::testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.Name); });

// A file whose name Ghostscript could take for an option renders by its absolute name.
TEST(RenderEps, FileNameBeginningWithADash)
{
    REQUIRE_GHOSTSCRIPT();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("-dNOSAFER.eps"));
    ASSERT_TRUE(WriteBytes(file, SquareEps(0, 0, 20, 20, Green)));
    TRenderRequest request;
    request.FileName = file;
    request.BBox = TEpsBBox{0, 0, 20, 20};
    request.Pixels = QSize(20, 20);
    const TRenderResult r = RenderEps(request);
    ASSERT_TRUE(r.Ok) << r.Message.toStdString();
    EXPECT_EQ(r.Image.pixelColor(10, 10).rgb(), Green.rgb());
}

// The page operators are harmless inside the picture, as in the job: an EPS that asks
// for another page size, wipes the page or goes back to the default matrix still draws
// at the box's place, and clippath reports its bounding box.
TEST(RenderEps, PageOperatorsOfTheFileAreDisabled)
{
    REQUIRE_GHOSTSCRIPT();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pagey.eps"));
    ASSERT_TRUE(WriteBytes(file, "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 100 100 140 140\n"
                                 "<< /PageSize [600 800] >> setpagedevice\n0 0 1 setrgbcolor 100 100 40 40 rectfill\n"
                                 "showpage erasepage initgraphics\n"
                                 "clippath pathbbox 140 eq exch 140 eq and exch 100 eq and exch 100 eq and "
                                 "{ 1 0 0 setrgbcolor 100 120 20 20 rectfill } if\n%%EOF\n"));
    TRenderRequest request;
    request.FileName = file;
    request.BBox = TEpsBBox{100, 100, 140, 140};
    request.Pixels = QSize(40, 40);
    const TRenderResult r = RenderEps(request);
    ASSERT_TRUE(r.Ok) << r.Message.toStdString();
    EXPECT_EQ(r.Image.pixelColor(30, 10).rgb(), QColor(Qt::blue).rgb());
    EXPECT_EQ(r.Image.pixelColor(30, 30).rgb(), QColor(Qt::blue).rgb());
    EXPECT_EQ(r.Image.pixelColor(5, 5).rgb(), QColor(Qt::red).rgb());
}

} // namespace

// Scaled and turned pictures land in the job where the sheet's model puts them:
// each corner mark of a picture, measured by Ghostscript's bbox device, within
// 0.2 pt of where the box's geometry says, and nothing beyond the box's frame.
#include "EpsFixtures.h"
#include "GhostscriptRun.h"
#include "psout/EpsBoxWriter.h"
#include "psout/PsJob.h"
#include "sheet/BoxGeometry.h"
#include "sheet/Sheet.h"
#include "sheet/SheetFile.h"
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

namespace {

const double PtPerCm = 28.35;

// The picture: bounding box 100 200 300 300 (200 x 100 pt), a mark of 12 x 8 pt
// inside each corner.
constexpr int Llx = 100, Lly = 200, Urx = 300, Ury = 300, MarkW = 12, MarkH = 8;

QRect MarkRect(int corner)
{
    const int x = corner == 1 || corner == 2 ? Urx - MarkW : Llx;
    const int y = corner >= 2 ? Ury - MarkH : Lly;
    return QRect(x, y, MarkW, MarkH);
}

// Only one corner's mark, so that the bbox device measures that one alone; -1 all four.
QByteArray MarkEps(int corner)
{
    QByteArray eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 100 200 300 300\n%%EndComments\n";
    for (int c = 0; c < 4; ++c) {
        if (corner >= 0 && c != corner)
            continue;
        const QRect r = MarkRect(c);
        eps += "0 0 1 setrgbcolor " + QByteArray::number(r.x()) + ' ' + QByteArray::number(r.y()) + ' '
            + QByteArray::number(r.width()) + ' ' + QByteArray::number(r.height()) + " rectfill\n";
    }
    return eps + "showpage\n%%EOF\n";
}

// A file that paints far beyond its bounding box, as careless ones do.
QByteArray OverflowingEps()
{
    return "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 100 200 300 300\n%%EndComments\n"
           "1 0 0 setrgbcolor 50 150 300 200 rectfill showpage\n%%EOF\n";
}

TEPSBox PictureBox(const QString &file, double sx, double sy, int rotation)
{
    TEPSBox box(TFPoint{10, 10});
    box.PSBoxName = file;
    box.BoxTyp = btBoundingBox;
    box.Offs = TFPoint{Llx / PtPerCm, Lly / PtPerCm};
    box.Size = TFPoint{(Urx - Llx) / PtPerCm, (Ury - Lly) / PtPerCm};
    box.Orig = TFPoint{3.0, 4.0};
    box.XScale = sx;
    box.YScale = sy;
    box.Rotation = rotation;
    return box;
}

// What the model says a rectangle of the picture's own points covers on the paper, in points.
QRectF ModelRect(const TEPSBox &box, const QRectF &own)
{
    const TFPoint a = PaperPoint(box, TFPoint{own.left() / PtPerCm, own.top() / PtPerCm});
    const TFPoint b = PaperPoint(box, TFPoint{own.right() / PtPerCm, own.bottom() / PtPerCm});
    return QRectF(QPointF(std::min(a.X, b.X) * PtPerCm, std::min(a.Y, b.Y) * PtPerCm),
                  QPointF(std::max(a.X, b.X) * PtPerCm, std::max(a.Y, b.Y) * PtPerCm));
}

QRectF DrawnRect(const QString &dir, const TEPSBox &box)
{
    TSheet sheet;
    sheet.SetPaperFormat(piA4);
    sheet.QuerFormat = false;
    sheet.PrintFoot = false;
    sheet.EPSList.Add(box.PSBoxName, std::make_unique<TEPSBox>(box));
    const QString job = dir + QStringLiteral("/job.ps");
    EXPECT_TRUE(PrintSheetJob(job, sheet, TJobSettings(), TJobReporter()).Complete());
    return GhostscriptBoundingBox(job);
}

void ExpectNear(const QRectF &drawn, const QRectF &model, const std::string &what)
{
    const double tol = 0.2;
    EXPECT_NEAR(drawn.left(), model.left(), tol) << what;
    EXPECT_NEAR(drawn.right(), model.right(), tol) << what;
    EXPECT_NEAR(drawn.top(), model.top(), tol) << what;
    EXPECT_NEAR(drawn.bottom(), model.bottom(), tol) << what;
}

struct TScaleCase
{
    const char *name;
    double sx, sy;
    int rotation;
};

void PrintTo(const TScaleCase &c, std::ostream *os) { *os << c.name; }

class ScaledPicture : public ::testing::TestWithParam<TScaleCase>
{
};

TEST_P(ScaledPicture, EachCornerLandsWhereTheModelSays)
{
    REQUIRE_GHOSTSCRIPT();
    const TScaleCase &c = GetParam();
    QTemporaryDir dir;
    static const char *const names[4] = {"lower left", "lower right", "upper right", "upper left"};
    for (int corner = 0; corner < 4; ++corner) {
        const QString file = dir.filePath(QStringLiteral("ecke%1.eps").arg(corner));
        ASSERT_TRUE(WriteBytes(file, MarkEps(corner)));
        const TEPSBox box = PictureBox(file, c.sx, c.sy, c.rotation);
        ExpectNear(DrawnRect(dir.path(), box), ModelRect(box, MarkRect(corner)), names[corner]);
    }
    // All four together fill the frame exactly: nothing beyond it.
    const QString all = dir.filePath(QStringLiteral("alle.eps"));
    ASSERT_TRUE(WriteBytes(all, MarkEps(-1)));
    const TEPSBox box = PictureBox(all, c.sx, c.sy, c.rotation);
    const TFRect f = BoxFrame(box);
    const QRectF frame(QPointF(f.Left * PtPerCm, f.Bottom * PtPerCm), QPointF(f.Right * PtPerCm, f.Top * PtPerCm));
    ExpectNear(DrawnRect(dir.path(), box), frame, "frame");
    // A file painting beyond its bounding box is held to the frame once it is scaled
    // or turned, as the screen shows it; upright at its natural size it prints as it
    // always did.
    const QString over = dir.filePath(QStringLiteral("ueber.eps"));
    ASSERT_TRUE(WriteBytes(over, OverflowingEps()));
    const TEPSBox overBox = PictureBox(over, c.sx, c.sy, c.rotation);
    const QRectF drawn = DrawnRect(dir.path(), overBox);
    if (c.sx == 1 && c.sy == 1 && c.rotation == 0)
        ExpectNear(drawn, ModelRect(overBox, QRectF(50, 150, 300, 200)), "beyond the frame");
    else
        ExpectNear(drawn, frame, "held to the frame");
}

std::string ScaleName(const ::testing::TestParamInfo<TScaleCase> &info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    FactorsAndTurns, ScaledPicture,
    ::testing::Values(TScaleCase{"Quarter", 0.25, 0.25, 0}, TScaleCase{"QuarterLeft", 0.25, 0.25, 90},
                      TScaleCase{"QuarterUpsideDown", 0.25, 0.25, 180}, TScaleCase{"QuarterRight", 0.25, 0.25, 270},
                      TScaleCase{"Natural", 1, 1, 0}, TScaleCase{"NaturalLeft", 1, 1, 90},
                      TScaleCase{"NaturalUpsideDown", 1, 1, 180}, TScaleCase{"NaturalRight", 1, 1, 270},
                      TScaleCase{"TwoAndAHalf", 2.5, 2.5, 0}, TScaleCase{"TwoAndAHalfLeft", 2.5, 2.5, 90},
                      TScaleCase{"TwoAndAHalfUpsideDown", 2.5, 2.5, 180},
                      TScaleCase{"TwoAndAHalfRight", 2.5, 2.5, 270}, TScaleCase{"Unequal", 2, 0.5, 0},
                      TScaleCase{"UnequalLeft", 2, 0.5, 90}, TScaleCase{"UnequalUpsideDown", 2, 0.5, 180},
                      TScaleCase{"UnequalRight", 2, 0.5, 270}),
    ScaleName);

QByteArray JobOf(const QString &sheetFile)
{
    TSheet sheet;
    TSheetFileContext context;
    LoadSheet(sheetFile, sheet, context, [](const QString &, const TPSFont &) { return TFPoint{1, 1}; });
    QTemporaryDir dir;
    const QString job = dir.filePath(QStringLiteral("job.ps"));
    TJobSettings settings;
    settings.Created = QDateTime(QDate(2024, 5, 17), QTime(9, 41));
    EXPECT_TRUE(PrintSheetJob(job, sheet, settings, TJobReporter()).Complete());
    QFile f(job);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

TEST(ScaledPictureJob, ASheetWithoutTheKeysPrintsAsBefore)
{
    QTemporaryDir dir;
    const QString eps = dir.filePath(QStringLiteral("bild.eps"));
    ASSERT_TRUE(WriteBytes(eps, MarkEps(-1)));
    const QByteArray frames = "[Frame01]\nName=" + eps.toUtf8()
        + "\nBBox=1\nXOrigin=3.0\nYOrigin=4.0\nXOffset=3.5\nYOffset=7.1\nXSize=7.1\nYSize=3.5\n"
          "[Frame02]\nName=Text\nBBox=2\nXOrigin=1.0\nYOrigin=2.0\n";
    const QString plain = dir.filePath(QStringLiteral("ohne.mzb")), keyed = dir.filePath(QStringLiteral("mit.mzb"));
    ASSERT_TRUE(WriteBytes(plain, "[Global]\nCount=2\nPaperSize=1\n" + frames));
    // The keys at their defaults, and ones a reader does not know.
    QByteArray withKeys = frames;
    withKeys.replace("YSize=3.5\n", "YSize=3.5\nXScale=1.0000\nYScale=1.0000\nRotation=0\nLater=7\n");
    withKeys.replace("YOrigin=2.0\n", "YOrigin=2.0\nFontAngle=0.0000\n");
    ASSERT_TRUE(WriteBytes(keyed, "[Global]\nCount=2\nPaperSize=1\n" + withKeys));
    const QByteArray job = JobOf(plain);
    EXPECT_EQ(JobOf(keyed), job);
    // Upright at its natural size the box's matrix is the one translation it always was.
    EXPECT_TRUE(job.contains("{-0.5 cm -3.1 cm translate}")) << job.toStdString();
    EXPECT_FALSE(job.contains(" rotate ")) << job.toStdString();
    EXPECT_FALSE(job.contains(" scale ")) << job.toStdString();
}

TEST(ScaledPictureJob, MatrixTurnsAndScalesAlongThePicturesAxes)
{
    TEPSBox box = PictureBox(QStringLiteral("/x/a.eps"), 2, 0.5, 90);
    // translate to Orig + (h * YScale, 0), turn, scale, translate by -Offs.
    EXPECT_EQ(EpsBoxMatrix(box), QStringLiteral("4.7637 cm 4.0 cm translate 90 rotate 2.0 0.5 scale "
                                                "-3.5273 cm -7.0547 cm translate"));
    box.Rotation = 0;
    box.XScale = box.YScale = 1;
    EXPECT_EQ(EpsBoxMatrix(box), QStringLiteral("-0.5273 cm -3.0547 cm translate"));
}

} // namespace

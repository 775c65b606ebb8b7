// EPS pictures in the sheet view, rendered by Ghostscript: the picture fills its frame
// and nothing else at every zoom, a failure shows a cross and its message, and a hanging
// file is stopped while the view goes on working.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "EpsFixtures.h"
#include "GhostscriptRun.h"
#include "psout/PsJob.h"
#include "view/SheetView.h"

namespace {

const QColor Fill(0, 160, 80);

bool IsFill(const QColor &c)
{
    return std::abs(c.red() - Fill.red()) <= 3 && std::abs(c.green() - Fill.green()) <= 3
        && std::abs(c.blue() - Fill.blue()) <= 3;
}

struct PictureHost
{
    QTemporaryDir Dir;
    TSheet Sheet;
    QWidget Host;
    QScrollBar *Horz = nullptr;
    QScrollBar *Vert = nullptr;
    TSheetView *View = nullptr;

    PictureHost()
    {
        qputenv("XDG_CACHE_HOME", Dir.filePath(QStringLiteral("cache")).toUtf8());
        Sheet.QuerFormat = false;
        auto *grid = new QGridLayout(&Host);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(0);
        Vert = new QScrollBar(Qt::Vertical, &Host);
        Vert->setRange(0, 100);
        Horz = new QScrollBar(Qt::Horizontal, &Host);
        Horz->setRange(0, 100);
        Vert->hide();
        Horz->hide();
        View = new TSheetView(Sheet, Horz, Vert, &Host);
        grid->addWidget(View, 0, 0);
        grid->addWidget(Vert, 0, 1);
        grid->addWidget(Horz, 1, 0);
        Host.resize(800, 600);
        Host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Host));
        QApplication::processEvents();
    }
    ~PictureHost() { qunsetenv("XDG_CACHE_HOME"); }

    // A box of the EPS with bounding box (llx, lly)-(urx, ury) placed at Orig, as the
    // probe would make it.
    int AddEps(const QString &name, const QByteArray &data, int llx, int lly, int urx, int ury, TFPoint orig)
    {
        const QString file = Dir.filePath(name);
        EXPECT_TRUE(WriteBytes(file, data));
        auto box = std::make_unique<TEPSBox>(TFPoint{1.0, 1.0});
        box->BoxTyp = btBoundingBox;
        box->PSBoxName = file;
        box->Orig = orig;
        box->Offs = TFPoint{llx / PointsPerCm, lly / PointsPerCm};
        box->Size = TFPoint{(urx - llx) / PointsPerCm, (ury - lly) / PointsPerCm};
        return Sheet.EPSList.Add(file, std::move(box));
    }

    // Paints until every picture asked for has arrived.
    bool Settled()
    {
        View->repaint();
        const bool idle = QTest::qWaitFor([this] { return View->PictureService().Idle(); }, 30000);
        QApplication::processEvents();
        View->Image();
        return idle && View->PictureService().Idle();
    }

    QPoint Pixel(double x, double y)
    {
        QPoint p;
        View->SheetToScreen(p, x, y);
        return p;
    }
    // The box's frame in pixels: left and top edge on the frame's lines.
    QRect Frame(int i)
    {
        const TEPSBox &b = *Sheet.EPSList.Boxes(i);
        return QRect(Pixel(b.Orig.X, b.Orig.Y + b.Size.Y), Pixel(b.Orig.X + b.Size.X, b.Orig.Y));
    }

    void MoveTo(QPoint at)
    {
        QMouseEvent ev(QEvent::MouseMove, QPointF(at), QPointF(View->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(View, &ev);
    }
};

// The fill colour everywhere between the frame's lines away from the labels, right up to
// the lines, and nowhere beyond them.
void ExpectFillExactlyInside(const QImage &img, const QRect &frame)
{
    SCOPED_TRACE(testing::Message() << "frame " << frame.left() << "," << frame.top() << " " << frame.right()
                                    << "," << frame.bottom());
    ASSERT_GT(frame.width(), 20);
    ASSERT_GT(frame.height(), 20);
    int outside = 0, wrongInside = 0;
    const int bandTop = frame.top() + frame.height() / 3, bandBottom = frame.bottom() - frame.height() / 3;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const bool fill = IsFill(img.pixelColor(x, y));
            if (!frame.contains(x, y))
                outside += fill ? 1 : 0;
            else if (y >= bandTop && y <= bandBottom && x > frame.left() && x < frame.right())
                wrongInside += fill ? 0 : 1;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(wrongInside, 0);
    // Up to the lines: the first pixels inside on every side are filled.
    const int midY = frame.center().y(), midX = frame.center().x();
    EXPECT_TRUE(IsFill(img.pixelColor(frame.left() + 1, midY)));
    EXPECT_TRUE(IsFill(img.pixelColor(frame.right() - 1, midY)));
    EXPECT_TRUE(IsFill(img.pixelColor(midX, frame.top() + 1)));
    EXPECT_TRUE(IsFill(img.pixelColor(midX, frame.bottom() - 1)));
}

TEST(BoxPictures, PictureFillsItsFrameAtFitAndAfterTwoZoomSteps)
{
    REQUIRE_GHOSTSCRIPT();
    PictureHost h;
    // 4 x 3 cm, its bounding box away from the file's origin.
    const int i = h.AddEps(QStringLiteral("square.eps"), SquareEps(57, 85, 170, 170, Fill), 57, 85, 170, 170,
                           TFPoint{3.0, 4.0});
    h.View->Invalidate();
    ASSERT_TRUE(h.Settled());
    EXPECT_EQ(h.View->PictureService().StartedProcesses(), 1);
    ExpectFillExactlyInside(h.View->Image(), h.Frame(i));

    h.View->ZoomIn();
    h.View->ZoomIn();
    h.Horz->setValue(0);
    h.Vert->setValue(100);
    QApplication::processEvents();
    ASSERT_TRUE(h.Settled());
    // Twice the size on the screen: rendered anew for it.
    EXPECT_EQ(h.View->PictureService().StartedProcesses(), 2);
    ExpectFillExactlyInside(h.View->Image(), h.Frame(i));
}

namespace {

// With KARTAVO_VIEW_SHOTS set to a folder, painted images are kept there to be looked at.
void KeepShot(const QImage &img, const char *name)
{
    const QString dir = qEnvironmentVariable("KARTAVO_VIEW_SHOTS");
    if (!dir.isEmpty())
        img.save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// The columns (left, one past right) of the first run of pixels along row y that
// pass the test, or (-1, -1).
template <class F> std::pair<int, int> FirstRun(int width, int y, F is)
{
    int x = 0;
    while (x < width && !is(x, y))
        ++x;
    if (x == width)
        return {-1, -1};
    const int from = x;
    while (x < width && is(x, y))
        ++x;
    return {from, x};
}

} // namespace

// A box that reaches 2.1 cm past the paper's right edge is shown at its size and
// cut where the paper ends, as the job prints it: a stripe of its picture lies
// where Ghostscript's rendering of the job puts it, and the part beyond the edge
// shows nowhere.
TEST(BoxPictures, ABoxPastThePaperIsShownAtItsSizeCutAtTheEdgeAsItPrints)
{
    REQUIRE_GHOSTSCRIPT();
    PictureHost h;
    // 6 x 4 cm: a stripe from 1 to 3 cm on the paper, and one from 5 to 6 cm beyond it.
    const QByteArray eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 170 113\n%%EndComments\n"
                           "0 0.6275 0.3137 setrgbcolor\n28.35 0 56.7 113 rectfill 141.75 0 28.35 113 rectfill\n"
                           "showpage\n%%EOF\n";
    const double paperW = h.Sheet.PapSize.X, paperH = h.Sheet.PapSize.Y;
    const TFPoint orig{paperW - 6.0 + 2.1, 10.0};
    const int i = h.AddEps(QStringLiteral("breit.eps"), eps, 0, 0, 170, 113, orig);
    h.View->Invalidate();
    ASSERT_TRUE(h.Settled());
    const QImage shown = h.View->Image();
    KeepShot(shown, "past_the_paper");

    QPoint left, edge;
    h.View->SheetToScreen(left, orig.X, orig.Y + 2.0);
    h.View->SheetToScreen(edge, paperW, orig.Y + 2.0);
    const double ppc = (edge.x() - left.x()) / (paperW - orig.X);
    const int row = left.y();
    const auto screen = FirstRun(shown.width(), row, [&](int x, int y) { return IsFill(shown.pixelColor(x, y)); });
    ASSERT_GE(screen.first, 0) << "no picture on the screen";
    // Nothing of the picture beyond the paper's edge.
    for (int x = edge.x() + 1; x < shown.width(); ++x)
        ASSERT_FALSE(IsFill(shown.pixelColor(x, row))) << "picture beyond the paper at x " << x;

    const QString job = h.Dir.filePath(QStringLiteral("job.ps"));
    TJobSettings settings;
    settings.ArbPfad = h.Dir.path();
    ASSERT_TRUE(PrintSheetJob(job, h.Sheet, settings, {}).Complete());
    const double dpi = 40 * 2.54; // 40 pixels per centimetre
    const QImage page(PrintedPagePng(job, paperW * 28.35, paperH * 28.35, dpi, h.Dir));
    ASSERT_FALSE(page.isNull());
    const int pageRow = int((paperH - orig.Y - 2.0) * 40);
    const auto paper = FirstRun(page.width(), pageRow, [&](int x, int y) { return qGray(page.pixel(x, y)) < 160; });
    ASSERT_GE(paper.first, 0) << "no picture on the page";

    // Stripe edges in cm from the box's left edge: screen against paper, within a
    // pixel of either, and the stripe 2 cm wide, not squeezed.
    const double sFrom = (screen.first - left.x()) / ppc, sTo = (screen.second - left.x()) / ppc;
    const double pFrom = paper.first / 40.0 - orig.X, pTo = paper.second / 40.0 - orig.X;
    EXPECT_NEAR(sFrom, pFrom, 1.0 / ppc + 1.0 / 40);
    EXPECT_NEAR(sTo, pTo, 1.0 / ppc + 1.0 / 40);
    EXPECT_NEAR(sTo - sFrom, 2.0, 2.0 / ppc);
    EXPECT_NEAR(pTo - pFrom, 2.0, 2.0 / 40);
    // The rest of the page's row is blank to its edge: the far stripe is not printed.
    const auto after = FirstRun(page.width() - paper.second, pageRow,
                                [&](int x, int y) { return qGray(page.pixel(x + paper.second, y)) < 160; });
    EXPECT_EQ(after.first, -1);
    EXPECT_EQ(h.Sheet.EPSList.Boxes(i)->Orig.X, orig.X);
}

TEST(BoxPictures, FailedPictureShowsACrossAndItsMessageUnderThePointer)
{
    REQUIRE_GHOSTSCRIPT();
    PictureHost h;
    const int bad = h.AddEps(QStringLiteral("bad.eps"), ErrorEps(), 0, 0, 100, 100, TFPoint{3.0, 4.0});
    h.View->Invalidate();
    ASSERT_TRUE(h.Settled());
    const QRect frame = h.Frame(bad);
    const QImage img = h.View->Image();
    // The two diagonals cross in the middle; the rest of the box stays paper.
    const QColor centre = img.pixelColor(frame.center());
    EXPECT_TRUE(centre.red() > 200 && centre.green() < 60 && centre.blue() < 60);
    EXPECT_EQ(img.pixelColor(frame.center() + QPoint(frame.width() / 4, 0)), QColor(Qt::white));

    QSignalSpy messages(h.View, &TSheetView::pictureMessageChanged);
    h.MoveTo(frame.center() + QPoint(frame.width() / 4, 0));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.at(0).at(0).toString().startsWith(QStringLiteral("Error: /undefined in kaputtesKommando")));
    EXPECT_EQ(h.View->toolTip(), messages.at(0).at(0).toString());
    // Staying on the box says nothing new; leaving it clears the text.
    h.MoveTo(frame.center());
    EXPECT_EQ(messages.count(), 1);
    h.MoveTo(frame.topLeft() - QPoint(20, 20));
    ASSERT_EQ(messages.count(), 2);
    EXPECT_TRUE(messages.at(1).at(0).toString().isEmpty());
    EXPECT_TRUE(h.View->toolTip().isEmpty());
}

TEST(BoxPictures, HangingFileIsStoppedWhileTheViewGoesOn)
{
    REQUIRE_GHOSTSCRIPT();
    PictureHost h;
    // Long against the good picture's time on a loaded two-core machine: the hang must
    // still run when the good picture arrives. Its stop by the limit is seen below,
    // with a short limit set once the good picture is there.
    h.View->PictureService().SetTimeLimit(300000);
    const QString hangFile = h.Dir.filePath(QStringLiteral("hang.eps"));
    const int hang = h.AddEps(QStringLiteral("hang.eps"), HangingEps(), 0, 0, 100, 100, TFPoint{3.0, 4.0});
    const int good = h.AddEps(QStringLiteral("good.eps"), SquareEps(0, 0, 100, 100, Fill), 0, 0, 100, 100,
                              TFPoint{10.0, 4.0});
    h.View->Invalidate();
    h.View->repaint();
    ASSERT_TRUE(QTest::qWaitFor([&h] { return h.View->PictureService().StartedProcesses() == 2; }, 60000));

    // While Ghostscript hangs, the view paints, zooms and follows the pointer, and the
    // other picture arrives.
    QSignalSpy positions(h.View, &TSheetView::positionChanged);
    h.MoveTo(QPoint(300, 300));
    h.View->ZoomIn();
    h.View->ZoomToFit();
    h.View->repaint();
    EXPECT_EQ(positions.count(), 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&h] {
            h.View->repaint();
            return h.View->PictureService().RunningJobs() == 1 && h.View->PictureService().QueuedJobs() == 0;
        },
        60000));
    h.View->repaint();
    EXPECT_EQ(h.View->PictureService().RunningJobs(), 1) << "the hanging one still runs";
    EXPECT_TRUE(IsFill(h.View->Image().pixelColor(h.Frame(good).center())));

    // Made anew under a short limit, the hanging file is stopped by it.
    h.View->PictureService().SetTimeLimit(2000);
    h.View->PictureService().Refresh(hangFile);
    h.View->Invalidate();
    ASSERT_TRUE(h.Settled());
    const QRect frame = h.Frame(hang);
    const QColor centre = h.View->Image().pixelColor(frame.center());
    EXPECT_TRUE(centre.red() > 200 && centre.green() < 60 && centre.blue() < 60);
    EXPECT_TRUE(IsFill(h.View->Image().pixelColor(h.Frame(good).center())));
    QSignalSpy messages(h.View, &TSheetView::pictureMessageChanged);
    h.MoveTo(frame.center() + QPoint(frame.width() / 4, 0));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.at(0).at(0).toString(), QStringLiteral("Ghostscript nach 2 s abgebrochen"));
}

TEST(BoxPictures, SwitchedOffTheBoxIsItsFrameAlone)
{
    REQUIRE_GHOSTSCRIPT();
    PictureHost h;
    h.View->SetPictures(false);
    const int i = h.AddEps(QStringLiteral("square.eps"), SquareEps(0, 0, 100, 100, Fill), 0, 0, 100, 100,
                           TFPoint{3.0, 4.0});
    h.View->Invalidate();
    ASSERT_TRUE(h.Settled());
    EXPECT_EQ(h.View->PictureService().StartedProcesses(), 0);
    EXPECT_EQ(h.View->Image().pixelColor(h.Frame(i).center()), QColor(Qt::white));
    h.View->SetPictures(true);
    ASSERT_TRUE(h.Settled());
    EXPECT_TRUE(IsFill(h.View->Image().pixelColor(h.Frame(i).center())));
}

} // namespace

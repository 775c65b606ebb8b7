// The picture service with Ghostscript: background renders, the disk cache that spares a
// second start, the order of requests, stale requests, refreshes and failures.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "DosEpsFixture.h"
#include "EpsFixtures.h"
#include "preview/PreviewService.h"

namespace {

const TEpsBBox Box100{0, 0, 100, 100};

class PreviewServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Cache = Dir.filePath(QStringLiteral("cache"));
    }

    QString Eps(const QString &name, const QByteArray &data)
    {
        const QString file = Dir.filePath(name);
        EXPECT_TRUE(WriteBytes(file, data));
        return file;
    }

    std::unique_ptr<TPreviewService> NewService(int processes = 4)
    {
        auto s = std::make_unique<TPreviewService>();
        s->SetCacheFolder(Cache);
        s->SetMaxProcesses(processes);
        return s;
    }

    // What a paint would do: ask for each file in one pass.
    static void Pass(TPreviewService &s, const QStringList &files, QSize device = QSize(50, 50))
    {
        s.BeginPass();
        for (const QString &f : files)
            s.Picture(f, Box100, device);
        s.EndPass();
    }

    static bool WaitIdle(TPreviewService &s, int ms = 30000)
    {
        return QTest::qWaitFor([&s] { return s.Idle(); }, ms);
    }

    QTemporaryDir Dir;
    QString Cache;
};

TEST_F(PreviewServiceTest, SecondServiceShowsThePicturesWithoutGhostscript)
{
    REQUIRE_GHOSTSCRIPT();
    const QStringList files{Eps(QStringLiteral("a.eps"), SquareEps(0, 0, 100, 100, Qt::red)),
                            Eps(QStringLiteral("b.eps"), SquareEps(0, 0, 100, 100, Qt::green)),
                            Eps(QStringLiteral("c.eps"), SquareEps(0, 0, 100, 100, Qt::blue))};
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    for (int round = 0; round < 2; ++round) {
        auto s = NewService();
        QSignalSpy ready(s.get(), &TPreviewService::pictureReady);
        s->BeginPass();
        for (const QString &f : files)
            EXPECT_EQ(s->Picture(f, Box100, QSize(60, 60)).State, TPreviewService::psPending);
        s->EndPass();
        ASSERT_TRUE(WaitIdle(*s));
        EXPECT_EQ(ready.count(), 3);
        for (int i = 0; i < 3; ++i) {
            const TPreviewService::TPicture p = s->Picture(files[i], Box100, QSize(60, 60));
            ASSERT_EQ(p.State, TPreviewService::psReady) << "round " << round << " file " << i;
            EXPECT_EQ(p.Image.size(), QSize(60, 60));
            EXPECT_EQ(p.Image.pixelColor(30, 30).rgb(), colours[i].rgb());
        }
        EXPECT_EQ(s->StartedProcesses(), round == 0 ? 3 : 0) << "round " << round;
        EXPECT_TRUE(s->Idle()) << "a fitting picture is not asked for again";
    }
}

TEST_F(PreviewServiceTest, NewestRequestsFirst)
{
    REQUIRE_GHOSTSCRIPT();
    QStringList files;
    for (int i = 0; i < 4; ++i)
        files << Eps(QStringLiteral("f%1.eps").arg(i), SquareEps(0, 0, 100, 100, Qt::red));
    auto s = NewService(1);
    QStringList order;
    QObject::connect(s.get(), &TPreviewService::pictureReady, [&order](const QString &f) { order << f; });
    // One pass per file, as when the user scrolls to one box after the other: the
    // first starts at once, the others wait, and the last asked for is the next.
    for (const QString &f : files) {
        s->BeginPass();
        for (const QString &g : files.mid(0, files.indexOf(f) + 1))
            s->Picture(g, Box100, QSize(40, 40));
        s->EndPass();
    }
    EXPECT_EQ(s->RunningJobs(), 1);
    EXPECT_EQ(s->QueuedJobs(), 3);
    ASSERT_TRUE(WaitIdle(*s));
    EXPECT_EQ(order, (QStringList{files[0], files[3], files[2], files[1]}));
}

TEST_F(PreviewServiceTest, RequestsThePaintNoLongerAsksForAreDropped)
{
    REQUIRE_GHOSTSCRIPT();
    const QString a = Eps(QStringLiteral("a.eps"), SquareEps(0, 0, 100, 100, Qt::red));
    const QString b = Eps(QStringLiteral("b.eps"), SquareEps(0, 0, 100, 100, Qt::red));
    const QString c = Eps(QStringLiteral("c.eps"), SquareEps(0, 0, 100, 100, Qt::red));
    auto s = NewService(1);
    Pass(*s, {a, b, c});
    // Scrolled on: only c is still in view; a is already running and finishes.
    Pass(*s, {c});
    EXPECT_EQ(s->QueuedJobs(), 1);
    ASSERT_TRUE(WaitIdle(*s));
    EXPECT_EQ(s->StartedProcesses(), 2);
    EXPECT_EQ(s->Picture(b, Box100, QSize(50, 50)).State, TPreviewService::psPending);
}

TEST_F(PreviewServiceTest, ZoomedAwayAndBackBeforeThePictureCameTheFirstSizeStillArrives)
{
    REQUIRE_GHOSTSCRIPT();
    const QString a = Eps(QStringLiteral("a.eps"), SquareEps(0, 0, 100, 100, Qt::red));
    auto s = NewService(1);
    QSignalSpy ready(s.get(), &TPreviewService::pictureReady);
    Pass(*s, {a}, QSize(50, 50));
    ASSERT_EQ(s->RunningJobs(), 1);
    // Zoomed in (stops the running render, the larger one waits) and back before
    // either came: the first size must be made anew, not left to the stopped job.
    Pass(*s, {a}, QSize(200, 200));
    Pass(*s, {a}, QSize(50, 50));
    ASSERT_TRUE(WaitIdle(*s));
    ASSERT_GE(ready.count(), 1) << "the view is told to paint again";
    const TPreviewService::TPicture p = s->Picture(a, Box100, QSize(50, 50));
    ASSERT_EQ(p.State, TPreviewService::psReady);
    EXPECT_EQ(p.Image.size(), QSize(50, 50));
}

TEST_F(PreviewServiceTest, ZoomRendersAnewOnlyBeyondOneAndAHalfAndShowsTheOldMeanwhile)
{
    REQUIRE_GHOSTSCRIPT();
    const QString a = Eps(QStringLiteral("a.eps"), SquareEps(0, 0, 100, 100, Qt::red));
    auto s = NewService();
    Pass(*s, {a}, QSize(100, 100));
    ASSERT_TRUE(WaitIdle(*s));
    // One zoom step in: the picture stays.
    s->BeginPass();
    TPreviewService::TPicture p = s->Picture(a, Box100, QSize(141, 141));
    s->EndPass();
    EXPECT_EQ(p.State, TPreviewService::psReady);
    EXPECT_TRUE(s->Idle());
    // Two steps: the old one is shown until the new one is there.
    s->BeginPass();
    p = s->Picture(a, Box100, QSize(200, 200));
    s->EndPass();
    EXPECT_EQ(p.State, TPreviewService::psReady);
    EXPECT_EQ(p.Image.size(), QSize(100, 100));
    ASSERT_TRUE(WaitIdle(*s));
    EXPECT_EQ(s->Picture(a, Box100, QSize(200, 200)).Image.size(), QSize(200, 200));
    // Back out: the large one scaled down until the fitting one is there.
    s->BeginPass();
    p = s->Picture(a, Box100, QSize(70, 70));
    s->EndPass();
    EXPECT_EQ(p.Image.size(), QSize(100, 100));
    EXPECT_FALSE(s->Idle());
    ASSERT_TRUE(WaitIdle(*s));
    EXPECT_EQ(s->Picture(a, Box100, QSize(70, 70)).Image.size(), QSize(70, 70));
    EXPECT_EQ(s->StartedProcesses(), 3);
}

// The same file in a small and a large box: both sizes are wanted, neither cancels the other.
TEST_F(PreviewServiceTest, OneFileInTwoSizesOnTheSameSheet)
{
    REQUIRE_GHOSTSCRIPT();
    const QString a = Eps(QStringLiteral("a.eps"), SquareEps(0, 0, 100, 100, Qt::red));
    auto s = NewService(1);
    auto pass = [&s, &a] {
        s->BeginPass();
        s->Picture(a, Box100, QSize(40, 40));
        s->Picture(a, Box100, QSize(90, 90));
        s->EndPass();
    };
    // Painted again and again while the pictures come, as the view does.
    for (int i = 0; i < 200; ++i) {
        pass();
        if (s->Idle())
            break;
        QTest::qWait(20);
    }
    ASSERT_TRUE(WaitIdle(*s));
    pass();
    EXPECT_TRUE(s->Idle());
    EXPECT_EQ(s->StartedProcesses(), 2);
    EXPECT_EQ(s->Picture(a, Box100, QSize(40, 40)).Image.size(), QSize(40, 40));
    EXPECT_EQ(s->Picture(a, Box100, QSize(90, 90)).Image.size(), QSize(90, 90));
}

TEST_F(PreviewServiceTest, RefreshRendersTheChangedFileAnew)
{
    REQUIRE_GHOSTSCRIPT();
    const QString a = Eps(QStringLiteral("a.eps"), SquareEps(0, 0, 100, 100, Qt::red));
    const QDateTime stamp = QFileInfo(a).lastModified();
    auto s = NewService();
    Pass(*s, {a});
    ASSERT_TRUE(WaitIdle(*s));
    // Same length and the same time stamp: only the refresh tells.
    ASSERT_TRUE(WriteBytes(a, SquareEps(0, 0, 100, 100, Qt::blue)));
    QFile f(a);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    f.close();
    EXPECT_EQ(s->Picture(a, Box100, QSize(50, 50)).Image.pixelColor(5, 5).rgb(), QColor(Qt::red).rgb());
    s->Refresh(a);
    Pass(*s, {a});
    ASSERT_TRUE(WaitIdle(*s));
    EXPECT_EQ(s->Picture(a, Box100, QSize(50, 50)).Image.pixelColor(5, 5).rgb(), QColor(Qt::blue).rgb());
    // The disk cache holds the new picture too.
    auto second = NewService();
    Pass(*second, {a});
    ASSERT_TRUE(WaitIdle(*second));
    EXPECT_EQ(second->Picture(a, Box100, QSize(50, 50)).Image.pixelColor(5, 5).rgb(), QColor(Qt::blue).rgb());
    EXPECT_EQ(second->StartedProcesses(), 0);
}

TEST_F(PreviewServiceTest, FailuresAreKeptWithTheirMessage)
{
    REQUIRE_GHOSTSCRIPT();
    const QString bad = Eps(QStringLiteral("bad.eps"), ErrorEps());
    const QString hang = Eps(QStringLiteral("hang.eps"), HangingEps());
    auto s = NewService();
    s->SetTimeLimit(1500);
    Pass(*s, {bad, hang, Dir.filePath(QStringLiteral("missing.eps"))});
    ASSERT_TRUE(WaitIdle(*s));
    const auto p = s->Picture(bad, Box100, QSize(50, 50));
    EXPECT_EQ(p.State, TPreviewService::psFailed);
    EXPECT_TRUE(p.Message.startsWith(QStringLiteral("Error: /undefined in kaputtesKommando"))) << p.Message.toStdString();
    const auto h = s->Picture(hang, Box100, QSize(50, 50));
    EXPECT_EQ(h.State, TPreviewService::psFailed);
    EXPECT_EQ(h.Message, QStringLiteral("Ghostscript nach 1.5 s abgebrochen"));
    EXPECT_EQ(s->Picture(Dir.filePath(QStringLiteral("missing.eps")), Box100, QSize(50, 50)).State,
              TPreviewService::psFailed);
    // Not tried again until the file is brought up to date.
    EXPECT_TRUE(s->Idle());
    EXPECT_EQ(s->StartedProcesses(), 2);
}

TEST_F(PreviewServiceTest, AtMostTheGivenNumberOfProcessesAtOnce)
{
    REQUIRE_GHOSTSCRIPT();
    QStringList files;
    for (int i = 0; i < 6; ++i)
        files << Eps(QStringLiteral("hang%1.eps").arg(i), HangingEps());
    auto s = NewService(3);
    Pass(*s, files);
    EXPECT_EQ(s->RunningJobs(), 3);
    EXPECT_EQ(s->QueuedJobs(), 3);
    EXPECT_TRUE(QTest::qWaitFor([&s] { return s->StartedProcesses() == 3; }, 10000));
    // Going away stops what runs.
    s.reset();
    EXPECT_GE(TPreviewService::DefaultMaxProcesses(), 1);
    EXPECT_LE(TPreviewService::DefaultMaxProcesses(), 8);
}

TEST_F(PreviewServiceTest, WithoutGhostscriptSaysSoOnceAndDrawsNothing)
{
    const QString a = Eps(QStringLiteral("a.eps"), SquareEps(0, 0, 100, 100, Qt::red));
    const QString b = Eps(QStringLiteral("b.eps"), SquareEps(0, 0, 100, 100, Qt::red));
    auto s = NewService();
    s->SetProgram(QStringLiteral("/nonexistent/gs"));
    QSignalSpy missing(s.get(), &TPreviewService::ghostscriptMissing);
    s->BeginPass();
    EXPECT_EQ(s->Picture(a, Box100, QSize(50, 50)).State, TPreviewService::psOff);
    EXPECT_EQ(s->Picture(b, Box100, QSize(50, 50)).State, TPreviewService::psOff);
    s->EndPass();
    Pass(*s, {a, b});
    EXPECT_EQ(missing.count(), 1);
    EXPECT_TRUE(s->Idle());
    // Switched off, nothing is asked for at all.
    s->SetEnabled(false);
    EXPECT_EQ(s->Picture(a, Box100, QSize(50, 50)).State, TPreviewService::psOff);
}

} // namespace

namespace {

QByteArray TiffOf(QColor colour, QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(img.save(&buffer, "TIFF")) << "Qt's TIFF plugin (qt6-image-formats-plugins) is needed";
    return data;
}

TEST_F(PreviewServiceTest, DosEpsShowsItsPreviewAtOnceAndThenItsPostScript)
{
    REQUIRE_GHOSTSCRIPT();
    // The PostScript section alone is rendered: the preview after it would stop Ghostscript.
    const QString good = Eps(QStringLiteral("dos.eps"),
                             DosEpsBytes(SquareEps(0, 0, 100, 100, Qt::blue), TiffOf(Qt::red, QSize(20, 20))));
    const QString hang = Eps(QStringLiteral("doshang.eps"), DosEpsBytes(HangingEps(), TiffOf(Qt::red, QSize(20, 20))));
    auto s = NewService();
    // Long enough that a loaded machine still finds the hanging one at work below.
    s->SetTimeLimit(8000);
    Pass(*s, {good, hang});
    // The hanging one shows its own preview while Ghostscript works on it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&s, &hang] { return !s->Picture(hang, Box100, QSize(50, 50)).Image.isNull(); }, 10000));
    TPreviewService::TPicture p = s->Picture(hang, Box100, QSize(50, 50));
    EXPECT_EQ(p.State, TPreviewService::psPending);
    EXPECT_EQ(p.Image.pixelColor(10, 10).rgb(), QColor(Qt::red).rgb());
    ASSERT_TRUE(WaitIdle(*s));

    p = s->Picture(good, Box100, QSize(50, 50));
    ASSERT_EQ(p.State, TPreviewService::psReady) << p.Message.toStdString();
    EXPECT_EQ(p.Image.size(), QSize(50, 50));
    EXPECT_EQ(p.Image.pixelColor(25, 25).rgb(), QColor(Qt::blue).rgb());
    // A failure keeps the preview under its cross.
    p = s->Picture(hang, Box100, QSize(50, 50));
    EXPECT_EQ(p.State, TPreviewService::psFailed);
    EXPECT_EQ(p.Image.pixelColor(10, 10).rgb(), QColor(Qt::red).rgb());
}

TEST_F(PreviewServiceTest, DamagedDosEpsFailsWithTheHeadersMessage)
{
    REQUIRE_GHOSTSCRIPT();
    const QString bad = Eps(QStringLiteral("broken.eps"), DosEpsBytes(SquareEps(0, 0, 100, 100, Qt::blue), {}, 30, 100000));
    auto s = NewService();
    Pass(*s, {bad});
    ASSERT_TRUE(WaitIdle(*s));
    const auto p = s->Picture(bad, Box100, QSize(50, 50));
    EXPECT_EQ(p.State, TPreviewService::psFailed);
    EXPECT_TRUE(p.Message.startsWith(QStringLiteral("Beschädigte DOS-EPS-Datei: "))) << p.Message.toStdString();
    EXPECT_EQ(s->StartedProcesses(), 0);
}

} // namespace

// EPS pictures in the sheet view, with Ghostscript.
//
// Cold: a sheet of 24 boxes of mixed kinds (vector drawings, text, raster images, large
// drawings) in a 1920 x 1080 view with an empty cache: the time until the last picture
// is shown, next to the time that Ghostscript takes for the same 24 pictures one after
// another ("serial_s"; "ratio" = cold / serial), with 2, 4 and the machine's number of
// Ghostscript processes at once. Warm: the same sheet in a new view (a new
// run of the program) with the cache folder filled: the time until all 24 are shown.
// Repaint: an A0 sheet of 100 boxes whose pictures are all cached, one full repaint in
// 1920 x 1080, also counted in plain fills of that image ("fills"): with nothing
// changed, with a change over the pictures, and with a change of the pictures' layer.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QEventLoop>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "preview/EpsRender.h"
#include "util/ConfinedGhostscript.h"
#include "view/SheetView.h"

namespace {

// ------------------------------------------------------------ the EPS files

// Every file draws on 300 x 300 units into a bounding box of Side points.
constexpr int Side = 180;

QByteArray Header(int w, int h)
{
    return "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 " + QByteArray::number(w * Side / 300) + ' '
        + QByteArray::number(h * Side / 300) + "\n%%EndComments\n" + QByteArray::number(Side / 300.0, 'f', 4)
        + " dup scale\n";
}

// A rosette of curves, as a plotting program writes them.
QByteArray VectorEps(int seed, int strokes)
{
    QByteArray ps = Header(300, 300) + "0.3 setlinewidth 150 150 translate\n";
    for (int i = 0; i < strokes; ++i) {
        const double a = i * (0.37 + seed * 0.01), r = 30 + (i * 7 + seed * 13) % 110;
        ps += QByteArray::number(std::fmod(i * 0.013, 1.0), 'f', 3) + ' ' + QByteArray::number(std::fmod(i * 0.007 + seed * 0.1, 1.0), 'f', 3)
            + " 0.5 setrgbcolor newpath 0 0 moveto " + QByteArray::number(r * std::cos(a), 'f', 2) + ' '
            + QByteArray::number(r * std::sin(a), 'f', 2) + ' ' + QByteArray::number(r * std::cos(a + 1), 'f', 2)
            + ' ' + QByteArray::number(r * std::sin(a + 1), 'f', 2) + ' '
            + QByteArray::number(r * std::cos(a + 2), 'f', 2) + ' ' + QByteArray::number(r * std::sin(a + 2), 'f', 2)
            + " curveto stroke\n";
    }
    return ps + "showpage\n%%EOF\n";
}

// A page of text in two of the standard fonts.
QByteArray TextEps(int seed)
{
    QByteArray ps = Header(300, 300);
    for (int line = 0; line < 40; ++line) {
        ps += (line % 3 ? "/Times-Roman" : "/Helvetica-Bold") + QByteArray(" findfont 7 scalefont setfont 6 ")
            + QByteArray::number(290 - line * 7) + " moveto (Zeile " + QByteArray::number(line + seed)
            + ": Messwerte der Versuchsreihe, Mittelwert und Streuung je Probe) show\n";
    }
    return ps + "showpage\n%%EOF\n";
}

// A 256 x 256 colour image in hex, as scanned pictures are embedded.
QByteArray RasterEps(int seed, int side)
{
    QByteArray ps = Header(300, 300) + "/line " + QByteArray::number(side * 3) + " string def\n300 300 scale "
        + QByteArray::number(side) + ' ' + QByteArray::number(side) + " 8 [" + QByteArray::number(side) + " 0 0 "
        + QByteArray::number(side) + " 0 0] {currentfile line readhexstring pop} false 3 colorimage\n";
    QByteArray row;
    for (int y = 0; y < side; ++y) {
        row.clear();
        for (int x = 0; x < side; ++x) {
            const uchar px[3] = {uchar((x + seed * 20) & 255), uchar(y & 255), uchar((x * y / 64 + seed) & 255)};
            row += QByteArray(reinterpret_cast<const char *>(px), 3).toHex();
        }
        ps += row + '\n';
    }
    return ps + "showpage\n%%EOF\n";
}

struct EpsSet
{
    QTemporaryDir Dir;
    QStringList Files;
    EpsSet()
    {
        for (int i = 0; i < 24; ++i) {
            QByteArray data;
            switch (i % 4) {
            case 0: data = VectorEps(i, 1500); break;
            case 1: data = TextEps(i); break;
            case 2: data = RasterEps(i, 256); break;
            default: data = i % 8 == 3 ? RasterEps(i, 1024) : VectorEps(i, 30000); break; // the large ones
            }
            const QString file = Dir.filePath(QStringLiteral("bild%1.eps").arg(i, 2, 10, QLatin1Char('0')));
            QFile f(file);
            f.open(QIODevice::WriteOnly);
            f.write(data);
            Files << file;
        }
    }
};

EpsSet &Files()
{
    static EpsSet set;
    return set;
}

// ------------------------------------------------------------ the sheets

void AddBox(TSheet &sheet, const QString &file, TFPoint orig)
{
    auto box = std::make_unique<TEPSBox>(TFPoint{1.0, 1.0});
    box->BoxTyp = btBoundingBox;
    box->PSBoxName = file;
    box->Orig = orig;
    box->Offs = TFPoint{0.0, 0.0};
    box->Size = TFPoint{Side / PointsPerCm, Side / PointsPerCm};
    sheet.EPSList.Add(file, std::move(box));
}

struct PictureSheet
{
    TSheet Sheet;
    std::unique_ptr<TSheetView> View;

    PictureSheet(TPaperFormat format, int boxes, const QString &cache)
    {
        Sheet.QuerFormat = format != piA0;
        Sheet.SetPaperFormat(format);
        Sheet.InitSheetGeometry(Sheet.PapSize);
        // Side by side without overlaps, as a sheet is laid out.
        const int perRow = format == piA0 ? 10 : 6;
        const double dx = format == piA0 ? 8.3 : 6.9, dy = format == piA0 ? 11.5 : 7.2;
        for (int i = 0; i < boxes; ++i)
            AddBox(Sheet, Files().Files[i % 24], TFPoint{0.5 + (i % perRow) * dx, 0.5 + (i / perRow) * dy});
        View = std::make_unique<TSheetView>(Sheet, nullptr, nullptr);
        View->PictureService().SetCacheFolder(cache);
        View->resize(1920, 1080);
        View->show();
        QApplication::processEvents();
        View->InitPlotField();
    }

    // Seconds from the first paint until every picture is shown.
    double ShowAll()
    {
        QElapsedTimer t;
        t.start();
        View->repaint();
        // Asleep in the event loop until the last picture is in: a loop that polls
        // would take a core from the Ghostscripts it measures.
        if (!View->PictureService().Idle()) {
            QEventLoop loop;
            QObject::connect(&View->PictureService(), &TPreviewService::pictureReady, &loop, [&] {
                if (View->PictureService().Idle())
                    loop.quit();
            });
            QTimer::singleShot(std::chrono::minutes(5), &loop, &QEventLoop::quit);
            loop.exec();
        }
        QApplication::processEvents();
        View->repaint();
        return t.nsecsElapsed() / 1e9;
    }
};

void KeepShot(const QImage &img, const char *name)
{
    const QString dir = qEnvironmentVariable("KARTAVO_VIEW_SHOTS");
    if (!dir.isEmpty())
        img.save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// The same 24 pictures, one Ghostscript after the other, as big as the sheet shows them.
// Longest receives the longest single file: no schedule ends before it.
double SerialSeconds(const QSize &pixels, double &Longest)
{
    QElapsedTimer t, one;
    t.start();
    Longest = 0;
    for (const QString &file : Files().Files) {
        one.start();
        TConfinedLimits limits;
        limits.TimeMs = 60000;
        RunConfined(GhostscriptRequest(QStringLiteral("gs"), GhostscriptRenderArgs(file, TEpsBBox{0, 0, Side, Side}, pixels),
                                       file, QString(), limits));
        Longest = std::max(Longest, one.nsecsElapsed() / 1e9);
    }
    return t.nsecsElapsed() / 1e9;
}

void BM_ColdSheet24(benchmark::State &state)
{
    double serial = 0, cold = 0, longest = 0;
    for (auto _ : state) {
        QTemporaryDir cache;
        PictureSheet s(piA3, 24, cache.path());
        s.View->PictureService().SetMaxProcesses(int(state.range(0)));
        const double seconds = s.ShowAll();
        state.SetIterationTime(seconds);
        cold += seconds;
        KeepShot(s.View->Image(), "cold_24");
        // The size the sheet asked for: the first box's frame.
        QPoint a, b;
        const TEPSBox &box = *s.Sheet.EPSList.Boxes(0);
        s.View->SheetToScreen(a, box.Orig.X, box.Orig.Y + box.Size.Y);
        s.View->SheetToScreen(b, box.Orig.X + box.Size.X, box.Orig.Y);
        double one = 0;
        serial += SerialSeconds(QSize(b.x() - a.x(), b.y() - a.y()), one);
        longest = std::max(longest, one);
        state.counters["processes"] = s.View->PictureService().StartedProcesses();
    }
    state.counters["serial_s"] = serial / state.iterations();
    state.counters["ratio"] = cold / serial;
    state.counters["cores"] = QThread::idealThreadCount();
    state.counters["longest_s"] = longest;
}
// As many processes as a machine of 2, 4 or 8 cores would run, and what this one runs.
BENCHMARK(BM_ColdSheet24)
    ->ArgName("processes")
    ->Arg(2)
    ->Arg(4)
    ->Arg(TPreviewService::DefaultMaxProcesses())
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_WarmSheet24(benchmark::State &state)
{
    QTemporaryDir cache;
    {
        PictureSheet fill(piA3, 24, cache.path());
        fill.ShowAll();
    }
    for (auto _ : state) {
        PictureSheet s(piA3, 24, cache.path());
        state.SetIterationTime(s.ShowAll());
        state.counters["processes"] = s.View->PictureService().StartedProcesses();
    }
}
BENCHMARK(BM_WarmSheet24)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

double FillSeconds(QImage &img)
{
    const int reps = 50;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) {
        img.fill(i & 1 ? Qt::white : Qt::lightGray);
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / reps;
}

// One cache for the repaints: their pictures are rendered once, not for every case.
QString RepaintCache()
{
    static QTemporaryDir cache;
    return cache.path();
}

void BM_FullRepaintA0With100Pictures(benchmark::State &state)
{
    PictureSheet s(piA0, 100, RepaintCache());
    s.ShowAll();
    KeepShot(s.View->Image(), "a0_100_pictures");
    // Arg 0: the same sheet with pictures switched off, to set the pictures' share apart.
    s.View->SetPictures(state.range(0) != 0);
    // The anchor is measured in the same loop, a plain fill before each repaint: a
    // fill timed once beforehand swings with the caches and the machine's load.
    QImage plain(1920, 1080, QImage::Format_RGB32);
    FillSeconds(plain);
    double fill = 0;
    const bool blit = state.range(1) != 0;
    // What changed before each repaint: 0 nothing, 1 what goes over the pictures (a
    // box highlighted and back), 2 the pictures' layer (a box moved and back).
    const int change = int(state.range(2));
    TEPSBox &moved = *s.Sheet.EPSList.Boxes(57);
    double total = 0;
    int round = 0;
    for (auto _ : state) {
        ++round;
        state.PauseTiming();
        const auto f0 = std::chrono::steady_clock::now();
        plain.fill(round & 1 ? Qt::white : Qt::lightGray);
        benchmark::ClobberMemory();
        fill += std::chrono::duration<double>(std::chrono::steady_clock::now() - f0).count();
        state.ResumeTiming();
        if (change == 1)
            s.View->SetContextBox(round & 1 ? 12 : -1);
        else if (change == 2)
            moved.Orig.X += round & 1 ? 0.5 : -0.5;
        const auto t0 = std::chrono::steady_clock::now();
        if (blit) {
            s.View->Invalidate();
            s.View->repaint();
        } else {
            s.View->GrafikFeldPaint();
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["fills"] = total / fill;
    state.counters["processes"] = s.View->PictureService().StartedProcesses();
}
// blit 0: the sheet image painted alone; 1: with the copy to the window's backing store.
BENCHMARK(BM_FullRepaintA0With100Pictures)
    ->ArgsProduct({{1, 0}, {0, 1}, {0, 1, 2}})
    ->ArgNames({"pictures", "blit", "changed"})
    ->Unit(benchmark::kMillisecond);

} // namespace


namespace {

// What a paint asks the service for its 100 boxes, alone.
void BM_PictureLookup100(benchmark::State &state)
{
    PictureSheet s(piA0, 100, RepaintCache());
    s.ShowAll();
    TPreviewService &p = s.View->PictureService();
    const TEpsBBox bbox{0, 0, Side, Side};
    for (auto _ : state) {
        p.BeginPass();
        for (int i = 0; i < 100; ++i)
            benchmark::DoNotOptimize(p.Picture(Files().Files[i % 24], bbox, QSize(56, 56)));
        p.EndPass();
    }
}
BENCHMARK(BM_PictureLookup100)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

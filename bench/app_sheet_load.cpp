// The 16 MB sheet of text boxes that bench/sheet_load_speed.sh makes, shown in the window
// (read, measured, taken over and painted at 1920 x 1080), against its anchor in the same
// run: montavo-print writing the same sheet to /dev/null. Wall time and the CPU time of
// all threads (the window's) or of the child process (the batch printer's). The window's
// time in parts: load_s (the file read in its thread, the texts measured, the sheet taken
// over) and paint_s (the first paint); read_s of the reading alone is the thread's share.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <sys/resource.h>

#include "app/MosaMain.h"
#include "app/SheetReading.h"
#include "view/SheetView.h"

namespace {

// The sheet of bench/sheet_load_speed.sh, byte for byte.
QString WriteBigSheet(const QString &Path)
{
    const qint64 limit = 16 * 1024 * 1024 - 4096;
    const QByteArray head = "[Global]\nCount=COUNT\nLandscape=1\nPaperSize=0\nFootLine=0\nGridWidth=2\n";
    QByteArray body;
    body.reserve(int(limit));
    qint64 size = head.size();
    int n = 0;
    for (;;) {
        const int k = n + 1;
        const QByteArray s = QStringLiteral("[Frame%1]\nName=Messpunkt %2 am Rand\nBBox=2\nXOrigin=%3\nYOrigin=%4\n"
                                            "XOffset=0.0\nYOffset=0.0\nXSize=3.4\nYSize=0.7\nFontType=%5\n"
                                            "FontSize=%6\nFontStyle=%7\nFontColor=0\n")
                                 .arg(k, 2, 10, QLatin1Char('0'))
                                 .arg(k % 500)
                                 .arg(1.0 + (k * 7) % 110, 0, 'f', 1)
                                 .arg(1.0 + (k * 13) % 80, 0, 'f', 1)
                                 .arg(k % 3)
                                 .arg(8 + k % 4 * 2)
                                 .arg(k % 2)
                                 .toUtf8();
        if (size + s.size() > limit)
            break;
        body += s;
        size += s.size();
        n = k;
    }
    QByteArray text = head;
    text.replace("COUNT", QByteArray::number(n));
    QFile f(Path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text + body) != text.size() + body.size())
        return QString();
    return Path;
}

double ChildCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct TBench
{
    QTemporaryDir Dir;
    QString Sheet;
    TBench()
    {
        qputenv("XDG_CONFIG_HOME", Dir.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_CACHE_HOME", Dir.filePath(QStringLiteral("cache")).toUtf8());
        Sheet = WriteBigSheet(Dir.filePath(QStringLiteral("big.mzb")));
    }
};

TBench &Bench()
{
    static TBench bench;
    return bench;
}

void BM_WindowShowsTheSheet(benchmark::State &state)
{
    const QString sheet = Bench().Sheet; // before the window, which reads the settings made for it
    if (sheet.isEmpty()) {
        state.SkipWithError("the sheet could not be written");
        return;
    }
    TMosaForm form;
    form.resize(1920, 1080);
    form.show();
    QApplication::processEvents();
    double load = 0, paint = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        form.LoadDataListClick(sheet);
        load += t.nsecsElapsed() / 1e9;
        t.restart();
        form.SheetView()->repaint();
        paint += t.nsecsElapsed() / 1e9;
        if (form.CurrentSheet().EPSList.Count() < 100000)
            state.SkipWithError("the sheet did not load");
    }
    state.counters["load_s"] = benchmark::Counter(load, benchmark::Counter::kAvgIterations);
    state.counters["paint_s"] = benchmark::Counter(paint, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WindowShowsTheSheet)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(5);

// The part of the window's load that runs in the reading thread.
void BM_ReadingThreadReadsTheSheet(benchmark::State &state)
{
    const QString sheet = Bench().Sheet;
    double read = 0;
    for (auto _ : state) {
        TSheetRead r{sheet, TSheet(), TSheetFileContext(), QString()};
        QElapsedTimer t;
        t.start();
        ReadSheetFile(r);
        read += t.nsecsElapsed() / 1e9;
        if (!r.Problem.isEmpty() || r.Sheet.EPSList.Count() < 100000)
            state.SkipWithError("the sheet was not read");
        state.PauseTiming(); // not its boxes' freeing
        r = TSheetRead();
        state.ResumeTiming();
    }
    state.counters["read_s"] = benchmark::Counter(read, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ReadingThreadReadsTheSheet)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_BatchPrinterWritesTheSheet(benchmark::State &state)
{
    const QString prog = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/print/montavo-print");
    if (!QFile::exists(prog)) {
        state.SkipWithError("montavo-print is not built");
        return;
    }
    double cpu = 0;
    for (auto _ : state) {
        const double before = ChildCpuSeconds();
        QProcess p;
        p.start(prog, {QStringLiteral("-o"), QStringLiteral("/dev/null"), Bench().Sheet});
        p.waitForFinished(-1);
        cpu += ChildCpuSeconds() - before;
        if (p.exitCode() != 0)
            state.SkipWithError("montavo-print failed");
    }
    state.counters["child_cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BatchPrinterWritesTheSheet)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

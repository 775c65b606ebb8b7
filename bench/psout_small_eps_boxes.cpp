// The job writer's own cost for a sheet of 10 000 boxes of small EPS files,
// without the sheet file's parsing: WriteSheetJob into a file against the
// floor, a loop that opens, reads and writes each file as cat does. Run both
// with --benchmark_repetitions=11 for medians; the ratio is the job's.
#include <benchmark/benchmark.h>

#include "psout/PsJob.h"
#include "sheet/Sheet.h"
#include "streams/ExtStreams.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Boxes = 10000;

struct SmallFiles
{
    // The folder and its files are removed when this object is destroyed, so it has to outlive
    // every run that reads them.
    QTemporaryDir Dir;
    TSheet Sheet;
    std::vector<QByteArray> Names;

    SmallFiles()
    {
        Sheet.QuerFormat = false;
        Sheet.PrintFoot = false;
        for (int i = 0; i < Boxes; ++i) {
            const QString name = Dir.filePath(QStringLiteral("s%1.eps").arg(i));
            QFile f(name);
            f.open(QIODevice::WriteOnly);
            // arg() replaces only %1; the other percent signs are no place markers and stay. Box
            // 37 gets "0.7 setgray".
            f.write(QStringLiteral("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 28 28\n0.%1 setgray 0 0 28 28 "
                                   "rectfill\n%%EOF\n")
                        .arg(i % 10)
                        .toLatin1());
            auto box = std::make_unique<TEPSBox>(TFPoint{1, 1});
            box->PSBoxName = name;
            box->BoxTyp = btBoundingBox;
            // 18 columns and 27 rows give 486 places, after which boxes share them: box 500 lies
            // at 15, 1 on top of box 14.
            box->Orig = {1.0 + i % 18, 1.0 + i / 18 % 27};
            Sheet.EPSList.Add(name, std::move(box));
            Names.push_back(QFile::encodeName(name));
        }
    }
};

// Built on the first call, which both benchmarks make ahead of their timed loop, so writing the
// files is not measured and both work on the same ones.
SmallFiles &Files()
{
    static SmallFiles files;
    return files;
}

void BM_JobOfSmallEpsBoxes(benchmark::State &state)
{
    SmallFiles &files = Files();
    const QString job = files.Dir.filePath(QStringLiteral("job.ps"));
    TJobSettings settings;
    settings.Created = QDateTime::currentDateTime();
    for (auto _ : state) {
        // Made anew in each pass, so opening and destroying the stream are part of the measured
        // time.
        TWriteFileStream out(job, fmShareCompat, 65536);
        const TJobResult r = WriteSheetJob(out, files.Sheet, settings, TJobReporter(), true);
        benchmark::DoNotOptimize(r.MissingEps);
    }
}
BENCHMARK(BM_JobOfSmallEpsBoxes)->Unit(benchmark::kMillisecond);

void BM_CatOfSmallEpsFiles(benchmark::State &state)
{
    SmallFiles &files = Files();
    const QByteArray job = QFile::encodeName(files.Dir.filePath(QStringLiteral("cat.ps")));
    std::vector<char> buffer(128 * 1024);
    for (auto _ : state) {
        // O_TRUNC empties the file of the pass before, so the output does not grow from pass to
        // pass.
        const int out = ::open(job.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        for (const QByteArray &name : files.Names) {
            const int in = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
            // Ends at 0, the end of the file, or at a negative result. A small file thus usually
            // costs two reads, the second only to find the end.
            for (ssize_t n; (n = ::read(in, buffer.data(), buffer.size())) > 0;)
                benchmark::DoNotOptimize(::write(out, buffer.data(), static_cast<size_t>(n)));
            ::close(in);
        }
        ::close(out);
    }
}
BENCHMARK(BM_CatOfSmallEpsFiles)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

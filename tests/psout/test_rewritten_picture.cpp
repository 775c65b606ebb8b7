// A picture written to while a job copies it: the job keeps the length it
// announced for the picture, so that Ghostscript reads the rest of the job in
// step, and the job is not reported whole. A picture replaced by rename (as most
// programs save) is copied whole from the version the job opened.
#include "EpsFixtures.h"
#include "GhostscriptRun.h"
#include "psout/PsJob.h"
#include "sheet/Sheet.h"
#include "streams/ExtStreams.h"
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

const double PtPerCm = 28.35;

// A picture larger than its first read, so that most of it is copied after the job began.
QByteArray LargeEps(TEpsColour Colour, int PaddingLines)
{
    QByteArray eps = SquareEps(0, 0, 56, 56, Colour);
    eps.chop(int(qstrlen("showpage\n%%EOF\n")));
    for (int i = 0; i < PaddingLines; ++i)
        eps += "% Zeile, die der Auftrag unverändert weitergibt, damit das Bild groß genug ist\n";
    return eps + "%%EOF\n";
}

std::unique_ptr<TEPSBox> BoxAt(const QString &path, double x, double y)
{
    auto box = std::make_unique<TEPSBox>(TFPoint{10, 10});
    box->PSBoxName = path;
    box->BoxTyp = btBoundingBox;
    box->Orig = {x, y};
    box->Size = {56 / PtPerCm, 56 / PtPerCm};
    return box;
}

struct TRewriteCase
{
    const char *Name;
    std::function<void(const QString &File)> Rewrite;
    bool Reported; // the job is not whole and the user is told
};

void PrintTo(const TRewriteCase &c, std::ostream *os) { *os << c.Name; }

class RewrittenPicture : public ::testing::TestWithParam<TRewriteCase>
{
};

TEST_P(RewrittenPicture, KeepsTheJobInStepAndIsReported)
{
    REQUIRE_GHOSTSCRIPT();
    QTemporaryDir dir;
    const QString plot = dir.filePath(QStringLiteral("plot.eps"));
    const QString after = dir.filePath(QStringLiteral("danach.eps"));
    ASSERT_TRUE(WriteBytes(plot, LargeEps(Qt::red, 4000)));
    ASSERT_TRUE(WriteBytes(after, SquareEps(0, 0, 56, 56, Qt::green)));
    TSheet sheet;
    sheet.QuerFormat = false;
    sheet.PrintFoot = false;
    sheet.EPSList.Add(plot, BoxAt(plot, 3, 3));
    sheet.EPSList.Add(after, BoxAt(after, 10, 3));

    // A stream the writer cannot go back in (a printer), in small pieces: the
    // picture is rewritten as soon as its copy has begun.
    QByteArray job;
    bool rewritten = false;
    auto out = TWriteFileStream::ToSink(
        [&](const char *data, size_t count) {
            job.append(data, qsizetype(count));
            if (!rewritten && job.contains("%%BeginDocument: plot.eps")) {
                rewritten = true;
                GetParam().Rewrite(plot);
            }
            return true;
        },
        QStringLiteral("Drucker"), 4096);
    TJobSettings settings;
    settings.ArbPfad = dir.path();
    QStringList messages;
    const TJobResult result = PrintSheetJob(*out, sheet, settings, [&](const QString &m) { messages << m; });
    ASSERT_TRUE(rewritten) << "the picture's copy was not seen beginning";

    EXPECT_EQ(result.Whole(), !GetParam().Reported) << messages.join('\n').toStdString();
    EXPECT_EQ(messages.join('\n').contains(QStringLiteral("Bild beim Drucken geändert")), GetParam().Reported)
        << messages.join('\n').toStdString();

    // Ghostscript reads the job to its end: the picture after the rewritten one is drawn.
    const QString file = dir.filePath(QStringLiteral("job.ps"));
    ASSERT_TRUE(WriteBytes(file, job));
    QString errors;
    const QList<TGsPage> pages = RenderPages(file, 36, &errors);
    ASSERT_EQ(pages.size(), 1) << errors.toStdString();
    const double cx = (10 + 1) * PtPerCm, cy = (3 + 1) * PtPerCm;
    EXPECT_EQ(PixelAtPoints(pages.at(0), 36, cx, cy), 0x00FF00u) << errors.toStdString();
    if (!GetParam().Reported) {
        EXPECT_EQ(PixelAtPoints(pages.at(0), 36, 4 * PtPerCm, 4 * PtPerCm), 0xFF0000u)
            << "the version the job opened, whole";
    }
}

void CutShorter(const QString &file) { ASSERT_TRUE(QFile::resize(file, 1000)); }

// In place, as a program that truncates and writes anew does.
void RewrittenLonger(const QString &file) { ASSERT_TRUE(WriteBytes(file, LargeEps(Qt::blue, 9000))); }

void ReplacedByRename(const QString &file)
{
    const QString temp = file + QStringLiteral(".neu");
    ASSERT_TRUE(WriteBytes(temp, LargeEps(Qt::blue, 9000)));
    ASSERT_EQ(std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(file).constData()), 0);
}

const TRewriteCase RewriteTable[] = {
    {"CutShorter", CutShorter, true},
    {"RewrittenLonger", RewrittenLonger, true},
    {"ReplacedByRename", ReplacedByRename, false},
};

INSTANTIATE_TEST_SUITE_P(Rewrites, RewrittenPicture, ::testing::ValuesIn(RewriteTable),
                         [](const ::testing::TestParamInfo<TRewriteCase> &info) { return std::string(info.param.Name); });

} // namespace

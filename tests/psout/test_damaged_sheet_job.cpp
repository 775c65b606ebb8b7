// A sheet file whose numbers are not finite or beyond any sheet prints as if
// they were missing: Ghostscript renders the job as one page, without error.
#include "psout/PsJob.h"
#include "sheet/Sheet.h"
#include "sheet/SheetFile.h"
#include "EpsFixtures.h"
#include "GhostscriptRun.h"
#include "TestFiles.h"
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Puts one damaged number at a time into the paper size, the foot position and the box geometry of
// a sheet file, then loads and prints that sheet. The job is checked twice: its text must hold no
// nan or inf, and Render must get one page without error from Ghostscript. The values come from
// the list at the end, each as a test of its own.
struct TRendered
{
    int exitCode = -1;
    QString output;
    int pages = 0;
};

// Ghostscript's bounding box device: one %%BoundingBox line per page.
TRendered Render(const QString &job)
{
    const TGsRun gs = RunGhostscript({QStringLiteral("-sDEVICE=bbox"), job}, 60000);
    TRendered r;
    // The defaults go back to the caller, with no output and no pages, so the exit code check
    // fails first.
    if (gs.ExitCode == -1)
        return r;
    r.exitCode = gs.ExitCode;
    // The bbox device writes its lines to standard error, so both streams are searched.
    r.output = QString::fromLatin1(gs.Out + gs.Err);
    // The device also writes a %%HiResBoundingBox line for each page. It does not match, because
    // there the %% stands before HiRes.
    r.pages = int(r.output.count(QStringLiteral("%%BoundingBox:")));
    return r;
}

class DamagedSheetJob : public ::testing::TestWithParam<const char *>
{
};

TEST_P(DamagedSheetJob, PrintsOnePageWithoutInfiniteNumbers)
{
    REQUIRE_GHOSTSCRIPT();
    QTemporaryDir dir;
    const QString eps = dir.filePath("kurve.eps");
    ASSERT_TRUE(WriteBytes(eps, SquareEps(10, 10, 110, 60, Qt::blue)));
    // The text goes into the file as it is; turning it into a number is left to LoadSheet.
    const QByteArray v(GetParam());
    const QString sheetFile = dir.filePath("kaputt.mzb");
    ASSERT_TRUE(WriteBytes(sheetFile,
                           "[Global]\nCount=2\nLandscape=1\nPaperSize=0\nPaperHeight=" + v + "\nPaperWidth=" + v
                               + "\nFootLine=1\nFootPosition=" + v + "|" + v + "\n[Frame01]\nName=" + eps.toUtf8()
                               + "\nBBox=1\nXOrigin=" + v + "\nYOrigin=" + v + "\nXOffset=" + v + "\nYOffset=" + v
                               + "\nXSize=" + v + "\nYSize=" + v + "\n[Frame02]\nName=Messung 7\nBBox=2\nXOrigin="
                               + v + "\nYOrigin=" + v + "\n"));
    TSheet sheet;
    TSheetFileContext context;
    LoadSheet(sheetFile, sheet, context, TTextMeasure());
    // Damaged numbers must not cost a box: the EPS file and the text are both still on the sheet.
    ASSERT_EQ(sheet.EPSList.Count(), 2);

    const QString job = dir.filePath("kaputt.ps");
    TJobSettings settings;
    settings.Created = QDateTime(QDate(2026, 1, 2), QTime(3, 4));
    QStringList messages;
    const TJobResult result = PrintSheetJob(job, sheet, settings, [&](const QString &m) { messages << m; });
    EXPECT_TRUE(result.Complete()) << messages.join('\n').toStdString();

    const QString text = QString::fromLatin1(ReadFile(job));
    // The look-arounds exclude letters on either side, so "Info" is no match while "-inf" and
    // "nan" are.
    static const QRegularExpression notFinite(QStringLiteral("(?<![A-Za-z])(nan|inf)(?![A-Za-z])"),
                                              QRegularExpression::CaseInsensitiveOption);
    EXPECT_FALSE(notFinite.match(text).hasMatch()) << text.toStdString();
    const TRendered r = Render(job);
    EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
    EXPECT_EQ(r.pages, 1) << r.output.toStdString();
    EXPECT_FALSE(r.output.contains(QStringLiteral("Error"))) << r.output.toStdString();
}

// 1e400 is beyond a double, whose largest value is about 1.8e308. 1e300 fits a double but not a
// float, and -2147483649 is one below the smallest 32-bit integer.
INSTANTIATE_TEST_SUITE_P(Values, DamagedSheetJob,
                         ::testing::Values("inf", "-inf", "nan", "1e400", "1e300", "10000.5", "-2147483649"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             // Test names may hold only letters, digits and underscores: "-inf"
                             // becomes "Minusinf" and "10000.5" becomes "10000Point5".
                             QString n = QString::fromLatin1(info.param);
                             n.replace('-', "Minus").replace('.', "Point");
                             return n.toStdString();
                         });

} // namespace

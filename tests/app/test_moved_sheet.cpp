// A sheet saved with its pictures beside and below it, moved with them to
// another folder: the window finds them, the batch printer prints them.
#include "test_cmd_support.h"
#include "GhostscriptRun.h"
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include "InGerman.h"

namespace {

using MovedSheet = TFormTest;

// 72 / 2.54 is 28.3465 points per centimetre, rounded up here. Over the 20 cm used below the
// rounding makes 0.07 points, well within the tolerance of 1.0 in the checks.
const double PtPerCm = 28.35;

// Stops at the first entry that fails and leaves what was copied so far. QFile::copy does not
// overwrite, so a file already present in the target counts as a failure, while mkpath on an
// existing folder succeeds.
bool CopyFolder(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    if (!QDir().mkpath(to))
        return false;
    while (it.hasNext()) {
        const QString path = it.next();
        // The part below from is kept: alt/figures/plot1.eps copied from alt to neu has the
        // relative path figures/plot1.eps and lands at neu/figures/plot1.eps.
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(path, target))
            return false;
    }
    return true;
}

TEST_F(MovedSheet, LoadsAndPrintsFromItsNewFolder)
{
    QDir(Dir.path()).mkpath(QStringLiteral("alt/figures"));
    const QString a = WriteEps(QStringLiteral("alt/a.eps"), 0, 0, 100, 100);
    const QString plot = WriteEps(QStringLiteral("alt/figures/plot1.eps"), 0, 0, 50, 50);
    OpenSavedWith(
        [&](TSheet &s) {
            // Upright paper lets sheet centimetres turn into page points by the factor alone, and
            // a printed footnote would add marks to the bounding box measured at the end.
            s.QuerFormat = false;
            s.PrintFoot = false;
            // 100 / 28.35 is 3.53 cm, the picture's own size, so it is drawn at scale 1 and keeps
            // its 100 points on the page.
            s.EPSList.Add(a, MakeBox(a, btBoundingBox, {2, 2}, {100 / PtPerCm, 100 / PtPerCm}));
            s.EPSList.Add(plot, MakeBox(plot, btBoundingBox, {12, 20}, {50 / PtPerCm, 50 / PtPerCm}));
        },
        Path(QStringLiteral("alt/plan.mzb")));

    // Moved: nothing is left at the old place.
    ASSERT_TRUE(CopyFolder(Path(QStringLiteral("alt")), Path(QStringLiteral("neu"))));
    // With the old folder still there the saved paths could be opened as they stand, and the test
    // would pass without any search in the new folder.
    ASSERT_TRUE(QDir(Path(QStringLiteral("alt"))).removeRecursively());
    const QString moved = Path(QStringLiteral("neu/plan.mzb"));
    Form->LoadDataListClick(moved);
    ASSERT_EQ(Form->CurrentSheet().BName, moved);
    ASSERT_EQ(Form->CurrentSheet().EPSList.Count(), 2);
    EXPECT_EQ(Form->CurrentSheet().EPSList.Boxes(0)->PSBoxName, Path(QStringLiteral("neu/a.eps")));
    EXPECT_EQ(Form->CurrentSheet().EPSList.Boxes(1)->PSBoxName, Path(QStringLiteral("neu/figures/plot1.eps")));

    // The batch printer started in a third folder, with an EPS folder of no use.
    QDir(Dir.path()).mkpath(QStringLiteral("dritt"));
    QDir(Dir.path()).mkpath(QStringLiteral("druck/config"));
    QDir(Dir.path()).mkpath(QStringLiteral("leer"));
    // WorkDir names an empty folder, so a picture found by the batch printer cannot have come from
    // there.
    WriteFile(QStringLiteral("druck/config/montavo.ini"),
              "[Config]\nWorkDir=" + Path(QStringLiteral("leer")).toUtf8() + "\nSuffix=\n");
    const QString job = Path(QStringLiteral("plan.ps"));
    QProcess print;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // HOME and XDG_CONFIG_HOME lead the child process to the settings written above instead of
    // those of the user who runs the tests. Without DISPLAY it has no X11 screen to rely on.
    env.insert(QStringLiteral("HOME"), Path(QStringLiteral("druck")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("druck/config")));
    env.remove(QStringLiteral("DISPLAY"));
    print.setProcessEnvironment(env);
    // Names taken relative to the working directory find nothing here either.
    print.setWorkingDirectory(Path(QStringLiteral("dritt")));
    const QString program = QStringLiteral(KARTAVO_BINARY_DIR "/src/print/montavo-print");
    ASSERT_TRUE(QFile::exists(program)) << "build the target montavo-print first";
    print.start(program, InGerman({QStringLiteral("-o"), job, moved}));
    ASSERT_TRUE(print.waitForFinished(120000));
    EXPECT_EQ(print.exitCode(), 0) << print.readAllStandardError().toStdString();
    // The message streamed after the exit code check is evaluated on failure alone, so after exit
    // code 0 the error channel is still unread at this point.
    EXPECT_TRUE(print.readAllStandardError().isEmpty());

    // Ghostscript draws both pictures: the union of the two boxes on A4 portrait.
    const TGsRun gs = RunGhostscript({QStringLiteral("-sDEVICE=bbox"), job});
    // The bbox device reports on the error channel, hence both outputs are joined before the
    // search.
    const QString out = QString::fromLatin1(gs.Out + gs.Err);
    EXPECT_EQ(gs.ExitCode, 0) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("Error"))) << out.toStdString();
    const auto m = QRegularExpression(QStringLiteral("%%HiResBoundingBox: ([-\\d.]+) ([-\\d.]+) ([-\\d.]+) ([-\\d.]+)"))
                       .match(out);
    ASSERT_TRUE(m.hasMatch()) << out.toStdString();
    // The lower left corner is that of a.eps, 2 * 28.35 = 56.7 both ways. The upper right is that
    // of plot1.eps: 340.2 + 50 = 390.2 and 567 + 50 = 617. With a.eps alone the box would end at
    // 156.7, so a missing picture shows.
    EXPECT_NEAR(m.captured(1).toDouble(), 2 * PtPerCm, 1.0) << out.toStdString();
    EXPECT_NEAR(m.captured(2).toDouble(), 2 * PtPerCm, 1.0) << out.toStdString();
    EXPECT_NEAR(m.captured(3).toDouble(), 12 * PtPerCm + 50, 1.0) << out.toStdString();
    EXPECT_NEAR(m.captured(4).toDouble(), 20 * PtPerCm + 50, 1.0) << out.toStdString();
}

} // namespace

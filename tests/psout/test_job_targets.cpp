// Where a job goes: a file is replaced only by a whole job, never by half of
// one, and never when it is one of the job's own inputs.
#include "EpsFixtures.h"
#include "psout/PsJob.h"
#include "sheet/Sheet.h"
#include "TestFiles.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Result and messages come from the same call, so a test can hold what was reported against what
// was done.
struct Printed
{
    TJobResult result;
    QStringList messages;
};

Printed Print(const TSheet &sheet, const QString &target)
{
    Printed p;
    p.result = PrintSheetJob(target, sheet, TJobSettings(), [&](const QString &m) { p.messages << m; });
    return p;
}

// Hidden and system entries are listed too, so a temporary file left behind shows up; folders are
// not. Names sort case-sensitively, which puts Mosa.ps before blatt.mzb.
QStringList Entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

class JobTargets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        eps = dir.filePath("kurve.ps");
        ASSERT_TRUE(WriteBytes(eps, SquareEps(0, 0, 100, 100, Qt::red)));
        auto box = std::make_unique<TEPSBox>(TFPoint{10, 10});
        box->PSBoxName = eps;
        box->BoxTyp = btBoundingBox;
        box->Orig = {2, 2};
        sheet.EPSList.Add(eps, std::move(box));
        // The sheet's own file counts as an input of the job, just like the picture, and so has to
        // exist on disk.
        sheet.BName = dir.filePath("blatt.mzb");
        ASSERT_TRUE(WriteBytes(sheet.BName, "[Global]\nCount=1\n"));
    }
    QTemporaryDir dir;
    QString eps;
    TSheet sheet;
};

TEST_F(JobTargets, InputsAreNeverOverwritten)
{
    ASSERT_TRUE(QFile::link(eps, dir.filePath("verweis.ps")));
    // The folder must exist, or the path through sub/.. would lead nowhere instead of back to
    // kurve.ps.
    QDir(dir.path()).mkpath("sub");
    const QByteArray before = ReadFile(eps), sheetBefore = ReadFile(sheet.BName);
    // The same picture under its plain path, by a detour and through a symbolic link, then the
    // sheet file: comparing path strings alone would miss the second and third.
    for (const QString &target : {eps, dir.filePath("sub/../kurve.ps"), dir.filePath("verweis.ps"), sheet.BName}) {
        const Printed p = Print(sheet, target);
        EXPECT_FALSE(p.result.Opened) << target.toStdString();
        EXPECT_EQ(p.messages, QStringList{QStringLiteral("Ausgabedatei ist zugleich Eingabe: ") + target});
    }
    EXPECT_EQ(ReadFile(eps), before);
    EXPECT_EQ(ReadFile(sheet.BName), sheetBefore);
    EXPECT_EQ(Entries(dir.path()), (QStringList{"blatt.mzb", "kurve.ps", "verweis.ps"}));
}

TEST_F(JobTargets, WholeJobReplacesTheFileAndKeepsItsMode)
{
    const QString target = dir.filePath("Mosa.ps");
    ASSERT_TRUE(WriteBytes(target, "alter Auftrag"));
    // With the usual umask of 022 a new file would get 0644, so finding 0640 afterwards shows that
    // the mode came from the old file.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    const Printed p = Print(sheet, target);
    EXPECT_TRUE(p.result.Complete()) << p.messages.join('\n').toStdString();
    EXPECT_TRUE(ReadFile(target).startsWith("%!PS-Adobe-3.0"));
    EXPECT_TRUE(ReadFile(target).endsWith("%%EOF\r\n"));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(Entries(dir.path()), (QStringList{"Mosa.ps", "blatt.mzb", "kurve.ps"}));
}

TEST_F(JobTargets, JobCutShortLeavesTheOldFileAndNoTemporaryOne)
{
    // A job larger than the files this process may write: the write fails
    // half way, as on a full disk.
    QByteArray big = SquareEps(0, 0, 100, 100, Qt::red);
    // 2 << 20 adds 2 MiB to the picture, twice the 1 MiB limit set below.
    big.insert(big.indexOf("showpage"), QByteArray(2 << 20, 'x') + '\n');
    ASSERT_TRUE(WriteBytes(eps, big));
    const QString target = dir.filePath("Mosa.ps");
    ASSERT_TRUE(WriteBytes(target, "alter Auftrag"));

    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error code
    // instead, so it has to be set before the limit shrinks.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered; an unprivileged process could not raise the hard one again.
    small.rlim_cur = 1 << 20;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const Printed p = Print(sheet, target);
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The handler returns after the limit, so the default action is not in force while files are
    // still held to 1 MiB.
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(p.result.WriteFailed);
    EXPECT_EQ(p.messages, QStringList{QStringLiteral("Fehler beim Schreiben von ") + target + ": Datei zu groß"});
    EXPECT_EQ(ReadFile(target), "alter Auftrag");
    EXPECT_EQ(Entries(dir.path()), (QStringList{"Mosa.ps", "blatt.mzb", "kurve.ps"}));
}

TEST_F(JobTargets, MissingFolderAndReadOnlyFileAreOpenErrors)
{
    const QString readOnly = dir.filePath("fest.ps");
    ASSERT_TRUE(WriteBytes(readOnly, "bleibt"));
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
    // The first target lies in a folder that does not exist, the second is itself a folder.
    QStringList targets = {dir.filePath("nicht/da/job.ps"), dir.path()};
    if (::geteuid() != 0) // root may write any file
        targets << readOnly;
    for (const QString &target : targets) {
        const Printed p = Print(sheet, target);
        EXPECT_FALSE(p.result.Opened) << target.toStdString();
        EXPECT_EQ(p.messages, QStringList{QStringLiteral("Fehler beim Öffnen von ") + target});
    }
    EXPECT_EQ(ReadFile(readOnly), "bleibt");
    EXPECT_EQ(Entries(dir.path()), (QStringList{"blatt.mzb", "fest.ps", "kurve.ps"}));
}

} // namespace

/*
 * Runs real programs through RunConfined and checks what limits them, what they find around them
 * and what is left when they end. A test fills a TConfinedRequest, often through Shell, and judges
 * the TConfinedResult by its End, its Problem text or the captured output. One test spans three
 * processes: the test binary starts itself again with a filter and an environment variable, the
 * second copy reports the id of its confined child, and the first kills that copy and waits for
 * the child through TProcessEnd.
 */
#include "util/ConfinedProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ProcessEnd.h"

namespace {

// The script is a single argument after -c, so the shell parses it and expands the variables of
// the confined environment. Limits keep their defaults until a test changes them.
TConfinedRequest Shell(const QString &script)
{
    TConfinedRequest r;
    r.Program = QStringLiteral("/bin/sh");
    r.Arguments = {QStringLiteral("-c"), script};
    return r;
}

TEST(ConfinedProcess, GetsAnEmptyTemporaryFolderOfItsOwnRemovedAfterwards)
{
    QTemporaryDir outer;
    ASSERT_TRUE(outer.isValid());
    // RunConfined makes its folder under TMPDIR, so a fresh outer folder shows at the end whether
    // anything stayed behind.
    qputenv("TMPDIR", outer.path().toLocal8Bit());
    const TConfinedResult r = RunConfined(Shell(QStringLiteral(
        "printf '%s\\n%s\\n%s\\n%s\\n' \"$TMPDIR\" \"$TEMP\" \"$TMP\" \"$(pwd)\"; ls -A \"$TMPDIR\" | wc -l;"
        " touch \"$TMPDIR/left\"; mkdir \"$TMPDIR/sub\"; touch \"$TMPDIR/sub/f\"; chmod 500 \"$TMPDIR/sub\"")));
    // Reset before the assertions, since a failing ASSERT returns at once and would leave later
    // tests with a TMPDIR that no longer exists.
    qunsetenv("TMPDIR");
    ASSERT_TRUE(r.Ok()) << r.Problem.toStdString() << r.Err.toStdString();
    const QStringList lines = QString::fromLocal8Bit(r.Out).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 5);
    const QString folder = lines.at(0);
    EXPECT_TRUE(folder.startsWith(outer.path() + QStringLiteral("/kartavo-run-"))) << folder.toStdString();
    EXPECT_EQ(lines.at(1), folder);
    EXPECT_EQ(lines.at(2), folder);
    EXPECT_EQ(lines.at(3), folder) << "the working folder is the private folder";
    EXPECT_EQ(lines.at(4).trimmed(), QStringLiteral("0")) << "the folder starts empty";
    EXPECT_FALSE(QFileInfo::exists(folder)) << "the folder is removed afterwards";
    EXPECT_TRUE(QDir(outer.path()).isEmpty());
}

TEST(ConfinedProcess, EveryRunHasAFolderOfItsOwn)
{
    const TConfinedResult a = RunConfined(Shell(QStringLiteral("printf %s \"$TMPDIR\"")));
    const TConfinedResult b = RunConfined(Shell(QStringLiteral("printf %s \"$TMPDIR\"")));
    ASSERT_TRUE(a.Ok() && b.Ok());
    EXPECT_NE(a.Out, b.Out);
}

// The limits as the kernel holds them for the running program.
TEST(ConfinedProcess, RunsUnderItsCpuAndMemoryLimitsWithoutCoreDumps)
{
    TConfinedRequest request;
    request.Program = QStringLiteral("cat");
    request.Arguments = {QStringLiteral("/proc/self/limits")};
    request.Limits.TimeMs = 7000;
    request.Limits.MemoryBytes = qint64(768) << 20;
    const TConfinedResult r = RunConfined(request);
    ASSERT_TRUE(r.Ok()) << r.Problem.toStdString();
    const QString limits = QString::fromLatin1(r.Out);
    // Values start at column 26 in /proc/self/limits. simplified() shrinks the padding to single
    // blanks and section() keeps the first two fields, the soft and the hard limit; a missing row
    // gives an empty text and so fails the comparison.
    auto row = [&](const char *name) {
        for (const QString &line : limits.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String(name)))
                return line.mid(26).simplified().section(QLatin1Char(' '), 0, 1);
        return QString();
    };
    // With CpuSeconds left alone the processor limit follows from TimeMs: 7000 ms give a soft
    // limit of 7 s and a hard one of 8 s. The 768 shifted by 20 bits is 805306368 bytes.
    EXPECT_EQ(row("Max cpu time"), QStringLiteral("7 8"));
    EXPECT_EQ(row("Max address space"),
              ConfinedMemoryLimited ? QStringLiteral("805306368 805306368") : QStringLiteral("unlimited unlimited"));
    EXPECT_EQ(row("Max core file size"), QStringLiteral("0 0"));
}

TEST(ConfinedProcess, EndsAtItsCpuLimit)
{
    TConfinedRequest request = Shell(QStringLiteral("while :; do :; done"));
    // Far above the one second of processor time, so the busy loop meets that limit first.
    request.Limits.TimeMs = 120000;
    request.Limits.CpuSeconds = 1;
    const TConfinedResult r = RunConfined(request);
    EXPECT_EQ(r.End, TConfinedEnd::ceCpuLimit) << r.Problem.toStdString();
    EXPECT_EQ(r.Problem, QStringLiteral("sh nach 1 s Rechenzeit abgebrochen"));
}

TEST(ConfinedProcess, KilledAtTheWallClockLimitAndOnCancel)
{
    // exec puts sleep in the shell's place, so the process that is killed is the sleep itself and
    // no child of the shell stays.
    TConfinedRequest request = Shell(QStringLiteral("exec sleep 100"));
    request.DisplayName = QStringLiteral("Schläfer");
    request.Limits.TimeMs = 300;
    const TConfinedResult timed = RunConfined(request);
    EXPECT_EQ(timed.End, TConfinedEnd::ceTimedOut);
    EXPECT_EQ(timed.Problem, QStringLiteral("Schläfer nach 0.3 s abgebrochen"));

    request.Limits.TimeMs = 100000;
    std::atomic_bool cancel{false};
    // The flag is raised only once the program runs, so a live process is cancelled; the 100 s
    // limit is too far off to end it first.
    request.OnStarted = [&](qint64) { cancel = true; };
    const TConfinedResult cancelled = RunConfined(request, &cancel);
    EXPECT_EQ(cancelled.End, TConfinedEnd::ceCancelled);
}

TEST(ConfinedProcess, KilledWhenItWritesMoreThanItsOutputLimit)
{
    TConfinedRequest request = Shell(QStringLiteral("exec cat /dev/zero"));
    request.Limits.OutputBytes = 1 << 20;
    const TConfinedResult r = RunConfined(request);
    EXPECT_EQ(r.End, TConfinedEnd::ceOutputLimit);
}

TEST(ConfinedProcess, MissingProgramIsNotStarted)
{
    TConfinedRequest request;
    request.Program = QStringLiteral("/nonexistent/gs");
    request.DisplayName = QStringLiteral("Ghostscript");
    const TConfinedResult r = RunConfined(request);
    EXPECT_EQ(r.End, TConfinedEnd::ceNotStarted);
    EXPECT_EQ(r.Problem, QStringLiteral("Ghostscript (/nonexistent/gs) lässt sich nicht starten"));
}

struct TPathCase
{
    const char *Name;
    const char *Input, *Output;
};

void PrintTo(const TPathCase &c, std::ostream *os) { *os << c.Name; }

class ConfinedPaths : public ::testing::TestWithParam<TPathCase>
{
};

// Names a program could read as a device, a pipe, an option or a file in its
// working folder: refused before anything runs.
TEST_P(ConfinedPaths, NotAbsoluteIsRefusedUnrun)
{
    QTemporaryDir dir;
    // The script would create this file, so its absence shows that the shell was not started.
    const QString marker = dir.filePath(QStringLiteral("ran"));
    TConfinedRequest request = Shell(QStringLiteral("touch '%1'").arg(marker));
    request.InputFile = QString::fromUtf8(GetParam().Input);
    request.OutputFile = QString::fromUtf8(GetParam().Output);
    const TConfinedResult r = RunConfined(request);
    EXPECT_EQ(r.End, TConfinedEnd::ceRefused);
    EXPECT_TRUE(r.Problem.startsWith(QStringLiteral("Kein absoluter Dateiname: "))) << r.Problem.toStdString();
    EXPECT_FALSE(QFile::exists(marker));
}

const TPathCase PathTable[] = {
    {"PipeDevice", "%pipe%sh run.eps", "/tmp/out.png"},
    {"OtherDevice", "%stdin", ""},
    {"Option", "-sOutputFile=/tmp/x", ""},
    {"ArgumentFile", "@args", ""},
    {"RelativeName", "bilder/a.eps", ""},
    {"RelativeOutput", "/tmp/a.eps", "|sh x"},
    {"DotName", "./a.eps", ""},
};

INSTANTIATE_TEST_SUITE_P(Paths, ConfinedPaths, ::testing::ValuesIn(PathTable),
                         [](const ::testing::TestParamInfo<TPathCase> &info) { return std::string(info.param.Name); });

TEST(ConfinedProcess, AbsolutePathsRun)
{
    TConfinedRequest request = Shell(QStringLiteral("exit 3"));
    // A %pipe% inside a name that starts with a slash is accepted. Neither file is made here, and
    // exit code 3 still counts as a finished run.
    request.InputFile = QStringLiteral("/tmp/%pipe%x.eps");
    request.OutputFile = QStringLiteral("/tmp/out.pdf");
    const TConfinedResult r = RunConfined(request);
    EXPECT_EQ(r.End, TConfinedEnd::ceFinished);
    EXPECT_EQ(r.ExitCode, 3);
}

TEST(ConfinedProcess, InputAsStandardInputKeepsItsNameFromTheProgram)
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("%pipe%sh |x.eps"));
    QFile f(input);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Inhalt");
    f.close();
    TConfinedRequest request;
    request.Program = QStringLiteral("cat");
    request.InputFile = input;
    request.InputOnStdin = true;
    const TConfinedResult r = RunConfined(request);
    ASSERT_TRUE(r.Ok()) << r.Problem.toStdString();
    EXPECT_EQ(r.Out, "Inhalt");
}

// Folders of runs whose launcher was killed are cleared; a running one's (locked) and
// one too young to tell are kept, and so is anything else.
TEST(ConfinedProcess, LeftoversOfKilledRunsAreRemoved)
{
    QTemporaryDir base;
    auto make = [&](const char *name, bool old) {
        const QString folder = base.filePath(QString::fromLatin1(name));
        QDir().mkpath(folder + QStringLiteral("/unter"));
        QFile(folder + QStringLiteral("/unter/datei")).open(QIODevice::WriteOnly);
        // The time is set back last, because creating entries in the folder renews its
        // modification time.
        if (old) {
            const timespec times[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
            ::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0);
        }
        return folder;
    };
    const QString killed = make("kartavo-run-tot", true);
    const QString young = make("kartavo-run-frisch", false);
    const QString running = make("kartavo-run-laeuft", true);
    const QString other = make("anderes", true);
    // An flock belongs to the open file description, so a second open of the folder meets the lock
    // even in this same process. It is held until the clearing is over.
    const int lock = ::open(QFile::encodeName(running).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);

    RemoveConfinedLeftovers(base.path());
    ::close(lock);
    EXPECT_FALSE(QFileInfo::exists(killed));
    EXPECT_TRUE(QFileInfo::exists(young + QStringLiteral("/unter/datei")));
    EXPECT_TRUE(QFileInfo::exists(running + QStringLiteral("/unter/datei")));
    EXPECT_TRUE(QFileInfo::exists(other + QStringLiteral("/unter/datei")));
}

// The helper half of the test below: started as a child process of the test, it
// runs a confined sleep, tells its process id and waits.
TEST(ConfinedProcessHelper, RunsASleep)
{
    if (qEnvironmentVariableIsEmpty("KARTAVO_CONFINED_HELPER"))
        GTEST_SKIP() << "run by ConfinedProcess.EndsWithTheProgramThatStartedIt";
    TConfinedRequest request = Shell(QStringLiteral("exec sleep 1000"));
    request.Limits.TimeMs = 1000000;
    request.OnStarted = [](qint64 pid) {
        // Qt::endl flushes, so the waiting test gets the line while this process stays blocked in
        // RunConfined.
        QTextStream(stdout) << "pid " << pid << Qt::endl;
    };
    RunConfined(request);
}

TEST(ConfinedProcess, EndsWithTheProgramThatStartedIt)
{
    QProcess helper;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KARTAVO_CONFINED_HELPER"), QStringLiteral("1"));
    helper.setProcessEnvironment(env);
    helper.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=ConfinedProcessHelper.RunsASleep")});
    ASSERT_TRUE(helper.waitForStarted());
    qint64 pid = 0;
    // gtest writes lines of its own to the same output, so only one starting with "pid " counts.
    // The loop also ends when the helper exits or is silent for 60 s, with pid still 0.
    while (pid == 0 && helper.waitForReadyRead(60000))
        while (helper.canReadLine()) {
            const QByteArray line = helper.readLine().trimmed();
            if (line.startsWith("pid "))
                pid = line.mid(4).toLongLong();
        }
    ASSERT_GT(pid, 0) << "the helper told no process id";
    TProcessEnd sleeper(pid);
    ASSERT_TRUE(sleeper.Valid());
    // The sleep must be alive before the kill, or its end afterwards would prove nothing. SIGKILL
    // cannot be caught, so the helper gets no chance to stop the sleep itself, which would
    // otherwise last 1000 s.
    EXPECT_FALSE(sleeper.Ended(0));

    ::kill(static_cast<pid_t>(helper.processId()), SIGKILL);
    ASSERT_TRUE(helper.waitForFinished(60000));
    EXPECT_TRUE(sleeper.Ended(60000)) << "the confined child outlived the program that started it";
}

} // namespace

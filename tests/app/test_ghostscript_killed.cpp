// Ghostscript ends with the window program: a window killed while a picture of a
// hanging EPS renders leaves no Ghostscript behind.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>

#include "EpsFixtures.h"
#include "ProcessEnd.h"
#include "InGerman.h"

namespace {

// The process id of a child of Parent running Name, or 0.
qint64 ChildNamed(qint64 parent, const QByteArray &name)
{
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : pids) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "PID (COMM) STATE PPID ...": the name may hold spaces and parentheses.
        const QByteArray line = stat.readAll();
        const int open = line.indexOf('('), close = line.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        const QList<QByteArray> rest = line.mid(close + 2).split(' ');
        if (line.mid(open + 1, close - open - 1) == name && rest.size() > 1 && rest.at(1).toLongLong() == parent)
            return pid.toLongLong();
    }
    return 0;
}

struct TKillCase
{
    const char *Name;
    int Signal;
};

void PrintTo(const TKillCase &c, std::ostream *os) { *os << c.Name; }

class KilledWindow : public ::testing::TestWithParam<TKillCase>
{
};

TEST_P(KilledWindow, LeavesNoGhostscriptBehind)
{
    REQUIRE_GHOSTSCRIPT();
    const QString program = QStringLiteral(KARTAVO_BINARY_DIR "/src/app/montavo");
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << "montavo is not built at " << program.toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(WriteBytes(dir.filePath(QStringLiteral("haengt.eps")), HangingEps()));
    const QString sheet = dir.filePath(QStringLiteral("blatt.mzb"));
    ASSERT_TRUE(WriteBytes(sheet, "[Global]\nCount=1\n[Frame01]\nName=haengt.eps\nBBox=1\nXOrigin=3.0\nYOrigin=4.0\n"
                                  "XOffset=0.0\nYOffset=0.0\nXSize=3.5\nYSize=3.5\n"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    QProcess window;
    window.setProcessEnvironment(env);
    window.setProcessChannelMode(QProcess::ForwardedChannels);
    window.start(program, InGerman({sheet}));
    ASSERT_TRUE(window.waitForStarted(30000));

    // Ghostscript starts when the window first paints the box, and then hangs.
    qint64 gs = 0;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (gs = ChildNamed(window.processId(), "gs")) != 0; }, 60000))
        << "the window started no Ghostscript for the picture";
    if (gs == 0) {
        window.kill();
        window.waitForFinished();
        return;
    }
    const TProcessEnd ghostscript(gs);
    ASSERT_TRUE(ghostscript.Valid());

    ::kill(static_cast<pid_t>(window.processId()), GetParam().Signal);
    ASSERT_TRUE(window.waitForFinished(60000));
    // The parent-death signal ends it at once; waited for well within its CPU limit
    // (the picture time limit, 20 s), which would end it later without the signal.
    EXPECT_TRUE(ghostscript.Ended(15000)) << "Ghostscript outlived the window";
}

const TKillCase KillTable[] = {{"Sigkill", SIGKILL}, {"Sigterm", SIGTERM}};

INSTANTIATE_TEST_SUITE_P(Signals, KilledWindow, ::testing::ValuesIn(KillTable),
                         [](const ::testing::TestParamInfo<TKillCase> &info) { return std::string(info.param.Name); });

} // namespace

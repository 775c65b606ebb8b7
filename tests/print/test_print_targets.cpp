// The batch printer's other targets: a CUPS queue of the test's own server, and PDF.
#include "CupsServer.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include "GhostscriptRun.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include "InGerman.h"

namespace {

// Runs the built print program as a child process and checks what it leaves behind: exit code,
// German messages, jobs in a CUPS queue and PDF files. The fixture gives each test its own
// temporary home with a configuration, an EPS file and a sheet that places it. Run starts the
// program inside that home and hands back the exit code and both output streams, and the tests
// judge the program by these and by the files or jobs it made.
QString PrintProgram() { return QStringLiteral(KARTAVO_BINARY_DIR "/src/print/montavo-print"); }

struct TRun
{
    // Stays -1 when the program did not start or did not finish in time; -2 stands for a crash.
    int ExitCode = -1;
    QString Out, Err;
};

class PrintTargets : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so no test goes on without the
    // program.
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(PrintProgram())) << "build the target montavo-print first";
        // QFile creates no directories, so this one must exist before the configuration is written
        // into it. Run points XDG_CONFIG_HOME at it.
        QDir(Home.path()).mkpath(QStringLiteral("config"));
        Write(QStringLiteral("config/montavo.ini"), "[Config]\nWorkDir=" + Home.path().toUtf8() + "\n");
        // A portrait A4 sheet with one filled EPS box at (2, 4) cm and a text.
        Write(QStringLiteral("q.eps"), "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 50 50\n"
                                       "0 0 50 50 rectfill\n%%EOF\n");
        // A size of 1.7637 cm is 50 points, the side of the bounding box in q.eps, so the square
        // keeps its own size.
        Sheet = Write(QStringLiteral("blatt.mzb"),
                      "[Global]\nCount=2\nLandscape=0\nPaperSize=1\nFootLine=0\n[Frame01]\nName="
                          + Home.filePath(QStringLiteral("q.eps")).toUtf8()
                          + "\nBBox=1\nXOrigin=2\nYOrigin=4\nXOffset=0\nYOffset=0\nXSize=1.7637\nYSize=1.7637\n"
                            "[Frame02]\nName=Maße für Köln\nBBox=2\nXOrigin=3.0\nYOrigin=20.0\nFontType=1\n"
                            "FontSize=20\nFontStyle=0\n");
    }
    // Takes a name relative to Home and returns the full path. A failed open is recorded but does
    // not stop the caller. The data is flushed when f is destroyed on return.
    QString Write(const QString &name, const QByteArray &data)
    {
        QFile f(Home.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return f.fileName();
    }
    // An empty server leaves CUPS_SERVER as the test process has it; a socket path or an address
    // replaces it for this run only.
    TRun Run(const QStringList &args, const QString &server = QString())
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), Home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), Home.filePath(QStringLiteral("config")));
        // LC_ALL overrides LANG and the other LC_ variables, so the umlauts in messages do not
        // depend on the machine's locale.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        if (!server.isEmpty())
            env.insert(QStringLiteral("CUPS_SERVER"), server);
        p.setProcessEnvironment(env);
        p.start(PrintProgram(), InGerman(args));
        TRun r;
        // On a timeout the result keeps its -1 and empty texts, and the destructor of p kills the
        // child.
        if (!p.waitForFinished(120000))
            return r;
        // exitCode() means nothing after a crash, so a crash gets a value of its own.
        r.ExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        r.Out = QString::fromLocal8Bit(p.readAllStandardOutput());
        r.Err = QString::fromLocal8Bit(p.readAllStandardError());
        return r;
    }
    QTemporaryDir Home;
    QString Sheet;
};

TEST_F(PrintTargets, QueueNamedOrDefaultTakesTheJob)
{
    TCupsServer cups;
    ASSERT_TRUE(cups.Started());
    const QRegularExpression taken(QStringLiteral("^An Drucker Test übergeben \\(Auftrag (\\d+)\\)\\n$"));
    const TRun named = Run({QStringLiteral("-P"), QStringLiteral("Test"), Sheet});
    EXPECT_EQ(named.ExitCode, 0) << named.Err.toStdString();
    EXPECT_TRUE(taken.match(named.Out).hasMatch()) << named.Out.toStdString();
    // Without a queue name the sheet follows -P directly and must not be taken for one. The
    // expected answer still names the queue Test.
    const TRun byDefault = Run({QStringLiteral("-P"), Sheet});
    EXPECT_EQ(byDefault.ExitCode, 0) << byDefault.Err.toStdString();
    EXPECT_TRUE(taken.match(byDefault.Out).hasMatch()) << byDefault.Out.toStdString();
    // Both outputs match a pattern in which only the digits can differ, so unequal texts mean
    // unequal job numbers.
    EXPECT_NE(named.Out, byDefault.Out) << "each job has a number of its own";

    const QList<QByteArray> jobs = cups.WaitForJobs(2);
    ASSERT_EQ(jobs.size(), 2) << cups.ErrorLog().toStdString();
    for (const QByteArray &job : jobs) {
        // The job holds the text in Latin-1. The literal is split after \xdf because the e that
        // follows would be read as another hex digit.
        EXPECT_TRUE(job.contains("(Ma\xdf" "e f\xfcr K\xf6ln) show\r\n"));
        // The square at (2, 4) cm and the text at (3, 20) cm.
        const QStringList box = GhostscriptDrawnBox(job).split(QLatin1Char(' '));
        ASSERT_EQ(box.size(), 4) << job.left(200).toStdString();
        // 2 cm * 28.35 = 56.7 and 4 cm * 28.35 = 113.4, rounded down to whole points.
        EXPECT_EQ(box.at(0).toInt(), 56);
        EXPECT_EQ(box.at(1).toInt(), 113);
        // The text's baseline is at 20 * 28.35 = 567 points. The square alone would end near 163,
        // so this holds only if the text was drawn too.
        EXPECT_GE(box.at(3).toInt(), 567 + 10);
    }

    const TRun unknown = Run({QStringLiteral("-P"), QStringLiteral("Keiner"), Sheet});
    EXPECT_EQ(unknown.ExitCode, 1);
    EXPECT_TRUE(unknown.Err.contains(QStringLiteral("den Drucker Keiner gibt es nicht"))) << unknown.Err.toStdString();
    EXPECT_TRUE(unknown.Out.isEmpty());
}

TEST_F(PrintTargets, WithoutServerNothingIsPrinted)
{
    // CUPS takes a server name that starts with a slash as a local socket. Nothing creates this
    // one, so connecting fails.
    const QString socket = Home.filePath(QStringLiteral("kein.sock"));
    const TRun r = Run({QStringLiteral("-P"), Sheet}, socket);
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_TRUE(r.Err.contains(QStringLiteral("CUPS-Server nicht erreichbar: ") + socket + QStringLiteral(": ")))
        << r.Err.toStdString();
    EXPECT_FALSE(r.Err.contains(QStringLiteral("Kein Drucker"))) << "a server out of reach is no missing queue";

    // A server that takes the connection and never answers is given up.
    TSilentServer listener;
    const QString silent = listener.Address();
    ASSERT_FALSE(silent.isEmpty()) << "no loopback socket to listen on";
    const TRun hang = Run({QStringLiteral("-P"), QStringLiteral("Test"), Sheet}, silent);
    listener.Close();
    EXPECT_EQ(hang.ExitCode, 1) << hang.Err.toStdString();
    // Giving up after 8 seconds is well within Run's 120, so a program that hangs shows up as exit
    // code -1 instead of 1.
    EXPECT_TRUE(hang.Err.contains(QStringLiteral("CUPS-Server nicht erreichbar: ") + silent
                                  + QStringLiteral(": keine Antwort nach 8 Sekunden")))
        << hang.Err.toStdString();
    EXPECT_TRUE(hang.Out.isEmpty());
    // Two targets at once are a usage error: exit code 2 rather than the 1 of a failed job, and no
    // output file is begun.
    const TRun both = Run({QStringLiteral("-P"), QStringLiteral("-o"), Home.filePath(QStringLiteral("x.ps")), Sheet});
    EXPECT_EQ(both.ExitCode, 2);
    EXPECT_FALSE(QFile::exists(Home.filePath(QStringLiteral("x.ps"))));
}

TEST_F(PrintTargets, PdfByItsName)
{
    // The upper-case ending also checks that the name selects PDF regardless of case.
    const QString pdf = Home.filePath(QStringLiteral("blatt.PDF"));
    const TRun r = Run({QStringLiteral("-o"), pdf, Sheet});
    ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForStarted()) << "pdfinfo is missing (tools/bootstrap.sh installs poppler-utils)";
    info.waitForFinished(60000);
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    // pdfinfo pads its labels with spaces, hence the \s+.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Page size:\\s+595 x 839 pts")))) << text.toStdString();

    // A sheet file that happens to end in ".pdf" is not written over by its own PDF.
    const QString odd = Home.filePath(QStringLiteral("blatt-als.pdf"));
    ASSERT_TRUE(QFile::copy(Sheet, odd));
    const TRun clash = Run({QStringLiteral("-o"), odd, odd});
    EXPECT_EQ(clash.ExitCode, 1);
    EXPECT_TRUE(clash.Err.contains(QStringLiteral("Ausgabedatei ist zugleich Eingabe: "))) << clash.Err.toStdString();
    // The message alone would not show that the file was left as it was, so its bytes are compared
    // with the sheet it was copied from.
    QFile original(Sheet), copy(odd);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), original.readAll());

    // The directory does not exist, and the program is expected to report that with the full path.
    const QString nowhere = Home.filePath(QStringLiteral("fehlt/blatt.pdf"));
    const TRun bad = Run({QStringLiteral("-o"), nowhere, Sheet});
    EXPECT_EQ(bad.ExitCode, 1);
    EXPECT_TRUE(bad.Err.contains("Fehler beim Öffnen von " + nowhere)) << bad.Err.toStdString();
}

} // namespace

/*
 * Sends sheets to print queues and device files and looks at what arrives at the other end.
 * TTestSheet supplies a sheet with one black square and a writer for it, which SubmitCupsJob calls
 * with its own stream and the device test calls with the stream from OpenDevice; Ghostscript then
 * has to find the square in the same place both ways. Queues belong to a CUPS server run for the
 * test, and for the cases without a reachable server CUPS_SERVER is pointed elsewhere for a while.
 * The port tests read assignments from an ini file and write them back.
 */
#include "CupsServer.h"
#include "psout/CupsDestinations.h"
#include "psout/CupsJob.h"
#include "psout/PortTargets.h"
#include "psout/PsJob.h"
#include "streams/ExtStreams.h"
#include "sheet/Sheet.h"
#include "util/IniFile.h"
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include "GhostscriptRun.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A landscape A4 sheet with one EPS box, a black square of 100 points.
struct TTestSheet
{
    QTemporaryDir Dir;
    TSheet Sheet;
    TTestSheet()
    {
        QFile eps(Dir.filePath(QStringLiteral("quadrat.eps")));
        eps.open(QIODevice::WriteOnly);
        eps.write("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 100\n0 0 moveto 100 0 rlineto 0 100 rlineto "
                  "-100 0 rlineto closepath fill\n%%EOF\n");
        eps.close();
        auto box = std::make_unique<TEPSBox>(TFPoint{10, 10});
        box->PSBoxName = eps.fileName();
        box->BoxTyp = btBoundingBox;
        box->Orig = {5.0, 3.0};
        box->Size = {100 / 28.35, 100 / 28.35};
        Sheet.EPSList.Add(eps.fileName(), std::move(box));
    }
    // The callback keeps pointers to this sheet and to the list, not copies, so both have to live
    // until the job is written.
    TJobWriter Writer(QStringList *messages)
    {
        return [this, messages](TWriteFileStream &out) {
            TJobSettings settings;
            settings.ArbPfad = Dir.path();
            settings.Title = QStringLiteral("LPT1");
            settings.Created = QDateTime::currentDateTime();
            return PrintSheetJob(out, Sheet, settings, [messages](const QString &m) { *messages << m; });
        };
    }
};

class PrinterOutput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test goes on without its
        // server.
        ASSERT_TRUE(Cups.Started());
    }
    // The fixture is built anew for each test, so every test starts with a server of its own and
    // no jobs from the one before.
    TCupsServer Cups;
};

TEST_F(PrinterOutput, JobStreamedToTheQueueAndDrawnByGhostscript)
{
    QString why;
    // With a second queue there is something the default can be told apart from; "Test" comes with
    // the server.
    ASSERT_TRUE(Cups.AddQueue(QStringLiteral("Zweiter"), why)) << why.toStdString();
    const QList<TCupsDestination> dests = CupsDestinations();
    ASSERT_EQ(dests.size(), 2);
    for (const TCupsDestination &d : dests)
        EXPECT_EQ(d.IsDefault, d.Name == QLatin1String("Test")) << d.Name.toStdString();
    EXPECT_EQ(CupsDefaultDestination(), "Test");

    TTestSheet sheet;
    QStringList messages;
    // Named, then the default destination.
    const TCupsJobResult named = SubmitCupsJob(QStringLiteral("Test"), QStringLiteral("blatt"), sheet.Writer(&messages),
                                               [&](const QString &m) { messages << m; });
    EXPECT_TRUE(named.Accepted) << messages.join(' ').toStdString();
    EXPECT_GT(named.JobId, 0);
    // An empty name asks for the default destination, and the result says which queue that was.
    const TCupsJobResult byDefault =
        SubmitCupsJob(QString(), QStringLiteral("blatt"), sheet.Writer(&messages), [&](const QString &m) { messages << m; });
    EXPECT_TRUE(byDefault.Accepted);
    EXPECT_EQ(byDefault.Destination, "Test");
    EXPECT_GT(byDefault.JobId, named.JobId);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();

    // Accepted means only that the queue took the job. What it passes on comes later and has to be
    // waited for.
    const QList<QByteArray> jobs = Cups.WaitForJobs(2);
    ASSERT_EQ(jobs.size(), 2) << Cups.ErrorLog().toStdString();
    for (const QByteArray &job : jobs) {
        EXPECT_TRUE(job.startsWith("%!PS-Adobe-3.0 EPSF-3.0\r\n"));
        EXPECT_TRUE(job.contains("showpage end\r\n"));
        EXPECT_TRUE(job.endsWith("%%EOF\r\n"));
        // Landscape: sheet (5, 3) cm lies at (21 cm - 3 cm - 100 pt, 5 cm) of the portrait page.
        EXPECT_EQ(GhostscriptDrawnBox(job), "410 141 511 242");
    }
}

TEST_F(PrinterOutput, UnknownQueueAndCutShortJobPrintNothing)
{
    TTestSheet sheet;
    QStringList messages;
    const TCupsJobResult unknown = SubmitCupsJob(QStringLiteral("GibtEsNicht"), QStringLiteral("x"),
                                                 sheet.Writer(&messages), [&](const QString &m) { messages << m; });
    // A missing queue is told through this flag alone; the list checked at the end shows that no
    // message goes with it.
    EXPECT_TRUE(unknown.NoDestination);
    EXPECT_FALSE(unknown.Accepted);

    // An EPS file that broke off while it was read: the held job is cancelled.
    const TJobWriter cutShort = [](TWriteFileStream &out) {
        out.WriteAnsiStringLine("%!PS-Adobe-3.0\r\n0 0 moveto 500 500 lineto");
        TJobResult r;
        r.Opened = true;
        // Opened together with ReadFailed means that part of the job is already with the server
        // but the rest will not come.
        r.ReadFailed = true;
        return r;
    };
    const TCupsJobResult cut = SubmitCupsJob(QStringLiteral("Test"), QStringLiteral("x"), cutShort,
                                             [&](const QString &m) { messages << m; });
    EXPECT_FALSE(cut.Accepted);
    EXPECT_FALSE(cut.NoDestination);

    // A whole job follows as a marker: had the cut one been printed as well, the count or the
    // ending below would be different.
    const TCupsJobResult whole = SubmitCupsJob(QStringLiteral("Test"), QStringLiteral("x"), sheet.Writer(&messages),
                                               [&](const QString &m) { messages << m; });
    EXPECT_TRUE(whole.Accepted);
    const QList<QByteArray> jobs = Cups.WaitForJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_TRUE(jobs.at(0).endsWith("%%EOF\r\n")) << "the cut job printed";
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
}

// A server that is not there, or that takes the connection and never answers,
// is said to be out of reach, not taken for a missing queue; nothing is written.
struct TServerCase
{
    const char *Name;
    // In order: a socket path that never existed, the socket of a server that has been stopped, a
    // port given up again, and a port that is listened on but not served.
    enum { NoSocket, StoppedCupsd, ClosedPort, NeverAnswers } Kind;
};

// GoogleTest finds this overload by the type's namespace and shows the case's name in place of its
// raw bytes.
void PrintTo(const TServerCase &c, std::ostream *os) { *os << c.Name; }

class ServerOutOfReach : public ::testing::TestWithParam<TServerCase>
{
};

TEST_P(ServerOutOfReach, IsSaidAndNothingIsSent)
{
    QTemporaryDir dir;
    TCupsServer cups;
    QString server;
    TSilentServer listener;
    switch (GetParam().Kind) {
    case TServerCase::NoSocket:
        server = dir.filePath(QStringLiteral("kein-server.sock"));
        break;
    case TServerCase::StoppedCupsd: {
        ASSERT_TRUE(cups.Started());
        cups.Stop();
        server = cups.Socket();
        break;
    }
    case TServerCase::ClosedPort:
    case TServerCase::NeverAnswers: {
        // Listening, but nobody ever accepts or answers: the kernel takes the connection.
        server = listener.Address();
        ASSERT_FALSE(server.isEmpty()) << "no loopback socket to listen on";
        if (GetParam().Kind == TServerCase::ClosedPort)
            listener.Close();
        break;
    }
    }
    const QByteArray old = qgetenv("CUPS_SERVER");
    // qgetenv gives an empty value both for a variable that is empty and for one that is not set;
    // this keeps the two apart for the restoring below.
    const bool had = qEnvironmentVariableIsSet("CUPS_SERVER");
    qputenv("CUPS_SERVER", server.toUtf8());
    // What follows the last colon is the reason, which differs from case to case, so only this
    // beginning is compared.
    const QString said = QStringLiteral("CUPS-Server nicht erreichbar: ") + server + QStringLiteral(": ");

    QString problem;
    // An empty list alone would look like a server without queues; the problem text makes the
    // difference.
    EXPECT_TRUE(CupsDestinations(&problem).isEmpty());
    EXPECT_TRUE(problem.startsWith(said)) << problem.toStdString();
    QStringList messages;
    bool written = false;
    // The writer only leaves a mark, which shows whether the job is begun before the server has
    // answered.
    const TCupsJobResult r = SubmitCupsJob(QStringLiteral("Test"), QStringLiteral("x"), [&](TWriteFileStream &) {
        written = true;
        return TJobResult{};
    }, [&](const QString &m) { messages << m; });
    EXPECT_FALSE(r.NoDestination) << "a server out of reach is no missing queue";
    EXPECT_FALSE(r.Accepted);
    EXPECT_FALSE(written);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.at(0).startsWith(said)) << messages.at(0).toStdString();
    // Of the four cases, only this one has its reason checked word for word.
    if (GetParam().Kind == TServerCase::NeverAnswers) {
        EXPECT_TRUE(messages.at(0).endsWith(QStringLiteral("keine Antwort nach 8 Sekunden")))
            << messages.at(0).toStdString();
    }

    if (had)
        qputenv("CUPS_SERVER", old);
    else
        qunsetenv("CUPS_SERVER");
    listener.Close();
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerOutOfReach,
                         ::testing::Values(TServerCase{"NoSocket", TServerCase::NoSocket},
                                           TServerCase{"StoppedCupsd", TServerCase::StoppedCupsd},
                                           TServerCase{"ClosedPort", TServerCase::ClosedPort},
                                           TServerCase{"NeverAnswers", TServerCase::NeverAnswers}),
                         [](const ::testing::TestParamInfo<TServerCase> &info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------- ports

struct TPortCase
{
    const char *Name;
    // Put directly after the section's heading, so each entry brings its own line end.
    const char *Ini; // the section "Ports" as written
    TPortTarget::TKind Kind;
    // The queue or the device, depending on Kind; empty for the two kinds that name neither.
    const char *Value;
};

void PrintTo(const TPortCase &c, std::ostream *os) { *os << c.Name; }

class PortSetting : public ::testing::TestWithParam<TPortCase>
{
};

TEST_P(PortSetting, ReadAndWrittenBack)
{
    const TPortCase &c = GetParam();
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("montavo.ini"));
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("[Ports]\n") + c.Ini);
    }
    TIniFile ini(name);
    // Port 3 belongs to the key LPT3. The first case has an entry for LPT1 only and so must read
    // as the default, not as that queue.
    const TPortTarget port = ReadPortTarget(ini, 3);
    EXPECT_EQ(port.Kind, c.Kind);
    EXPECT_EQ(port.Kind == TPortTarget::ptDevice ? port.Device : port.Queue, QString::fromUtf8(c.Value));

    // Writing into a second, empty ini file means that whatever is read back comes from
    // WritePortTarget. A default and an unassigned port both have an empty value and must still
    // come back as different kinds.
    TIniFile other(dir.filePath(QStringLiteral("anders.ini")));
    WritePortTarget(other, 3, port);
    const TPortTarget back = ReadPortTarget(other, 3);
    EXPECT_EQ(back.Kind, port.Kind);
    EXPECT_EQ(back.Queue, port.Queue);
    EXPECT_EQ(back.Device, port.Device);
}

// The device entry has a blank after the equals sign, which the expected path lacks: it must be
// dropped before the value is judged.
const TPortCase PortCases[] = {
    {"NoEntryMeansDefault", "LPT1=buero\n", TPortTarget::ptDefault, ""},
    {"QueueName", "LPT3=buero\n", TPortTarget::ptQueue, "buero"},
    {"DevicePath", "LPT3= /dev/usb/lp0\n", TPortTarget::ptDevice, "/dev/usb/lp0"},
    {"EmptyMeansUnassigned", "LPT3=\n", TPortTarget::ptNone, ""},
};

INSTANTIATE_TEST_SUITE_P(Ports, PortSetting, ::testing::ValuesIn(PortCases),
                         [](const ::testing::TestParamInfo<TPortCase> &info) { return std::string(info.param.Name); });

TEST(DeviceTarget, OnlyExistingDevicesAreOpenedAndNothingIsCreated)
{
    QTemporaryDir dir;
    QString why;
    const QString missing = dir.filePath(QStringLiteral("lp2"));
    EXPECT_EQ(OpenDevice(missing, why), nullptr);
    EXPECT_EQ(why, "das Gerät " + missing + " gibt es nicht");
    // Opening a path for writing often creates the file, which would turn a mistyped device into a
    // file full of PostScript.
    EXPECT_FALSE(QFile::exists(missing));

    const QString plain = dir.filePath(QStringLiteral("datei"));
    {
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("bleibt");
    }
    EXPECT_EQ(OpenDevice(plain, why), nullptr);
    EXPECT_EQ(why, plain + " ist kein Gerät");
    QFile f(plain);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The refused file must not have been emptied on the way either.
    EXPECT_EQ(f.readAll(), "bleibt");

    // A FIFO nobody reads does not hang the program.
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening a FIFO for writing normally blocks until somebody opens it for reading, so returning
    // at all is part of what is tested.
    EXPECT_EQ(OpenDevice(fifo, why), nullptr);
    EXPECT_EQ(why, "am Gerät " + fifo + " liest niemand");

    // With a reader the job goes through.
    QProcess reader;
    reader.setStandardOutputFile(dir.filePath(QStringLiteral("gelesen")));
    reader.start(QStringLiteral("cat"), {fifo});
    ASSERT_TRUE(reader.waitForStarted());
    std::unique_ptr<TWriteFileStream> out;
    // A started process has not necessarily opened the FIFO yet, and until it has, OpenDevice
    // gives nothing. 500 tries with pauses of 10 ms allow about 5 seconds.
    for (int i = 0; i < 500 && !out; ++i) { // until cat has opened its end
        out = OpenDevice(fifo, why);
        if (!out)
            QThread::msleep(10);
    }
    ASSERT_NE(out, nullptr) << why.toStdString();
    TTestSheet sheet;
    QStringList messages;
    EXPECT_TRUE(sheet.Writer(&messages)(*out).Complete());
    // Closing the stream is the end of file for cat. While it stayed open, cat would go on reading
    // and the wait below would run out.
    out.reset();
    reader.waitForFinished(30000);
    QFile got(dir.filePath(QStringLiteral("gelesen")));
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    EXPECT_EQ(GhostscriptDrawnBox(got.readAll()), "410 141 511 242");

    // A character device needs no reader at the other end.
    EXPECT_NE(OpenDevice(QStringLiteral("/dev/null"), why), nullptr);
}

TEST(DeviceTarget, NoPrinterMessageSaysHowToSetOne)
{
    // The reason goes in without a full stop, just as OpenDevice words it, and the message adds
    // its own.
    EXPECT_EQ(NoPrinterMessage(QStringLiteral("LPT3"), QStringLiteral("das Gerät /dev/lp2 gibt es nicht")),
              "Kein Drucker für LPT3 eingerichtet: das Gerät /dev/lp2 gibt es nicht.\n"
              "Einen Drucker wählen Sie unter Einstellungen → Drucker → Zuordnung ..");
}

} // namespace

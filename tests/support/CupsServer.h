/*
 * Runs a private cupsd for print tests and catches what its queues send. Start prepares folders,
 * configuration and listener, launches the daemon, repeats lpadmin until the queue is taken, and
 * only then points CUPS_SERVER at the private socket; after a successful Start, Stop ends the
 * running daemon and puts the variable back. The daemon connects back to the listener in this
 * process, and those connections are handled by Qt signals, so jobs arrive only while events are
 * processed, as WaitForJobs does. A second, independent class gives clients a port where they wait
 * in vain.
 */
#pragma once
// A CUPS server of the test's own: cupsd as a child process with a private
// configuration and a socket in a temporary folder, one raw queue "Test" (the
// default destination) whose device is a listener on the loopback that
// collects every job it receives. CUPS_SERVER points at it while it runs.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <arpa/inet.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

// Not copyable, because the signal handlers hold this object's address. CUPS_SERVER belongs to the
// whole process, so two running instances would redirect each other's clients.
class TCupsServer
{
public:
    TCupsServer() = default;
    TCupsServer(const TCupsServer &) = delete;
    TCupsServer &operator=(const TCupsServer &) = delete;
    ~TCupsServer() { Stop(); }

    // Started, or why not: ASSERT_TRUE(Cups.Started()).
    ::testing::AssertionResult Started()
    {
        QString error;
        if (Start(error))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the test's own CUPS server did not start: " << error.toStdString();
    }

    // False, and what is missing in Error, when the server does not come up.
    bool Start(QString &Error)
    {
        if (!FDir.isValid()) {
            Error = QStringLiteral("no temporary folder for cupsd");
            return false;
        }
        // Port 0 lets the system choose a free one, so tests running side by side don't collide.
        if (!FListener.listen(QHostAddress::LocalHost, 0)) {
            Error = QStringLiteral("no loopback listener: ") + FListener.errorString();
            return false;
        }
        // Connected before cupsd starts, so no connection can come in unheard.
        QObject::connect(&FListener, &QTcpServer::newConnection, [this] { Accept(); });

        const QString root = FDir.path();
        ::chmod(QFile::encodeName(root).constData(), 0755); // the lp user must get in
        for (const char *sub : {"root", "spool", "cache", "state", "log", "tmp"})
            QDir(root).mkpath(QString::fromLatin1(sub));
        const bool asRoot = ::geteuid() == 0;
        // As root the configuration names lp as the user for the programs cupsd starts, so lp must
        // own the folders for logs and temporary files.
        if (asRoot) {
            const passwd *lp = ::getpwnam("lp");
            const group *lpGroup = ::getgrnam("lp");
            if (!lp || !lpGroup) {
                Error = QStringLiteral("cupsd refuses to run as root, and there is no lp user to run it as");
                return false;
            }
            for (const char *sub : {"log", "tmp"})
                ::chown(QFile::encodeName(root + QLatin1Char('/') + QLatin1String(sub)).constData(), lp->pw_uid,
                        lpGroup->gr_gid);
        }
        // A Unix socket path must fit into 108 bytes on Linux, which limits how deep the temporary
        // folder may lie.
        FSocket = root + QStringLiteral("/cups.sock");
        // The only Listen line is the socket, so no network port is opened. The policy asks for no
        // authentication, which lets lpadmin set up queues without a password.
        Write(QStringLiteral("cupsd.conf"), "Listen " + FSocket.toUtf8()
                                               + "\nWebInterface No\nBrowsing No\nLogLevel warn\n"
                                                 "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                 "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                                 "  </Limit>\n</Policy>\n");
        const QByteArray r = root.toUtf8();
        Write(QStringLiteral("cups-files.conf"),
              "ServerRoot " + r + "/root\nRequestRoot " + r + "/spool\nCacheDir " + r + "/cache\nStateDir " + r
                  + "/state\nTempDir " + r + "/tmp\nAccessLog " + r + "/log/access_log\nErrorLog " + r
                  + "/log/error_log\nPageLog " + r + "/log/page_log\n"
                  + (asRoot ? QByteArray("User lp\nGroup lp\nSystemGroup root\n") : QByteArray()));

        FCupsd.setProcessChannelMode(QProcess::MergedChannels);
        // With -f cupsd stays in the foreground. Otherwise it would detach, and state() and
        // terminate() would no longer refer to the daemon.
        FCupsd.start(QStringLiteral("cupsd"), {QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/cupsd.conf"),
                                               QStringLiteral("-s"), root + QStringLiteral("/cups-files.conf")});
        if (!FCupsd.waitForStarted()) {
            Error = QStringLiteral("cupsd cannot be started (package cups installed? tools/bootstrap.sh)");
            return false;
        }
        const QString device = QStringLiteral("socket://127.0.0.1:%1").arg(FListener.serverPort());
        QString why;
        QDeadlineTimer deadline(30000);
        // The socket appears before the server answers; lpadmin tells when it does.
        while (!Admin({QStringLiteral("-p"), QStringLiteral("Test"), QStringLiteral("-E"), QStringLiteral("-v"), device,
                       QStringLiteral("-m"), QStringLiteral("raw")},
                      why)) {
            // A daemon that has died ends the wait at once instead of using up the 30 seconds.
            if (deadline.hasExpired() || FCupsd.state() != QProcess::Running) {
                Error = QStringLiteral("cupsd did not take the queue: ") + why + QLatin1Char(' ')
                    + QString::fromLocal8Bit(FCupsd.readAll()) + ErrorLog();
                return false;
            }
            QThread::msleep(100);
        }
        if (!Admin({QStringLiteral("-d"), QStringLiteral("Test")}, why)) {
            Error = QStringLiteral("no default destination: ") + why;
            return false;
        }
        // Saved and set last, so a Start that fails leaves the variable as it was. qgetenv gives
        // the same empty value for unset and empty, hence the separate flag.
        FOldServer = qgetenv("CUPS_SERVER");
        FHadServer = qEnvironmentVariableIsSet("CUPS_SERVER");
        qputenv("CUPS_SERVER", FSocket.toUtf8());
        return true;
    }

    // May be called again, as the destructor does: once the daemon has ended, only the listener is
    // closed, which does no harm twice.
    void Stop()
    {
        if (FCupsd.state() != QProcess::NotRunning) {
            FCupsd.terminate();
            if (!FCupsd.waitForFinished(20000)) {
                FCupsd.kill();
                FCupsd.waitForFinished();
            }
            if (FHadServer)
                qputenv("CUPS_SERVER", FOldServer);
            else
                qunsetenv("CUPS_SERVER");
        }
        FListener.close();
    }

    QString Socket() const { return FSocket; }

    // Adds a queue without a default (a second printer); false when lpadmin refuses.
    bool AddQueue(const QString &name, QString &why)
    {
        // The device is the same listener, so jobs of both queues end up in one list.
        return Admin({QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                      QStringLiteral("socket://127.0.0.1:%1").arg(FListener.serverPort()), QStringLiteral("-m"),
                      QStringLiteral("raw")},
                     why);
    }

    // Waits until Count jobs have reached the listener (each connection that
    // ended is one job) and returns them; fewer when the wait ran out.
    QList<QByteArray> WaitForJobs(int Count, int LimitMs = 60000)
    {
        // FJobs is never emptied, so Count is the total since Start: after one job, waiting for a
        // second takes a Count of 2.
        QDeadlineTimer deadline(LimitMs);
        while (FJobs.size() < Count && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        return FJobs;
    }

    QString ErrorLog() const
    {
        QFile log(FDir.filePath(QStringLiteral("log/error_log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
    }

private:
    void Write(const QString &name, const QByteArray &text)
    {
        QFile f(FDir.filePath(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
    }

    bool Admin(const QStringList &args, QString &why)
    {
        QProcess lpadmin;
        lpadmin.setProcessChannelMode(QProcess::MergedChannels);
        // The -h option names the private socket, so this works before CUPS_SERVER is set and
        // can't reach the system's own server.
        lpadmin.start(QStringLiteral("lpadmin"), QStringList{QStringLiteral("-h"), FSocket} + args);
        if (!lpadmin.waitForStarted()) {
            why = QStringLiteral("lpadmin cannot be started");
            return false;
        }
        lpadmin.waitForFinished(30000);
        why = QString::fromLocal8Bit(lpadmin.readAll()).trimmed();
        return lpadmin.exitStatus() == QProcess::NormalExit && lpadmin.exitCode() == 0;
    }

    void Accept()
    {
        // One signal may stand for several waiting connections, so all are taken.
        while (QTcpSocket *s = FListener.nextPendingConnection()) {
            // On the heap because both handlers outlive this call; the disconnect handler frees it
            // after storing the job.
            auto *data = new QByteArray;
            QObject::connect(s, &QTcpSocket::readyRead, [s, data] { data->append(s->readAll()); });
            QObject::connect(s, &QTcpSocket::disconnected, [this, s, data] {
                data->append(s->readAll());
                FJobs << *data;
                delete data;
                // The socket is still emitting its signal here, so it must not be deleted
                // directly.
                s->deleteLater();
            });
        }
    }

    // Declared first and so destroyed last, after the process that uses the folder.
    QTemporaryDir FDir{QDir::tempPath() + QStringLiteral("/kartavo-cups-XXXXXX")};
    QTcpServer FListener;
    QProcess FCupsd;
    QString FSocket;
    QList<QByteArray> FJobs;
    QByteArray FOldServer;
    bool FHadServer = false;
};

// A server that takes the connection (the kernel's backlog does) and never
// answers: what a hung CUPS server looks like to its client. Address is
// "127.0.0.1:PORT"; empty when no socket could be had.
class TSilentServer
{
public:
    TSilentServer()
    {
        FFd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        // The port in addr is 0, so bind picks a free one and getsockname reads it back. The chain
        // stops at the first failure and leaves the address empty.
        if (FFd < 0 || ::bind(FFd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || ::listen(FFd, 8) != 0
            || ::getsockname(FFd, reinterpret_cast<sockaddr *>(&addr), &len) != 0) {
            Close();
            return;
        }
        FAddress = QStringLiteral("127.0.0.1:%1").arg(ntohs(addr.sin_port));
    }
    TSilentServer(const TSilentServer &) = delete;
    TSilentServer &operator=(const TSilentServer &) = delete;
    ~TSilentServer() { Close(); }

    // Keeps its value after Close, so a test can go on to try the refusing port.
    QString Address() const { return FAddress; }
    // From now on the port refuses connections.
    void Close()
    {
        if (FFd >= 0)
            ::close(FFd);
        // Makes a second call harmless; without it the destructor could close a descriptor that
        // has since got the same number.
        FFd = -1;
    }

private:
    int FFd = -1;
    QString FAddress;
};

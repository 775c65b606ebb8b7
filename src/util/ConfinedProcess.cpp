#include "util/ConfinedProcess.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr qsizetype MaxErrorBytes = 64 * 1024;

// Lowers a limit of the calling process to at most Soft/Hard; never raises one
// (an unprivileged process could not). Async-signal-safe: runs between fork and exec.
void Lower(int resource, rlim_t soft, rlim_t hard)
{
    struct rlimit now;
    if (::getrlimit(resource, &now) != 0)
        return;
    struct rlimit want;
    want.rlim_max = now.rlim_max == RLIM_INFINITY ? hard : std::min(now.rlim_max, hard);
    want.rlim_cur = std::min(soft, want.rlim_max);
    ::setrlimit(resource, &want);
}

QString ProgramPath(const QString &program)
{
    if (program.contains(QLatin1Char('/')))
        return QFileInfo(program).absoluteFilePath();
    return QStandardPaths::findExecutable(program);
}

// The folder private temporary folders are made in: TMPDIR if it is absolute.
QString TempBase()
{
    const QString base = QDir::tempPath();
    return base.startsWith(QLatin1Char('/')) ? base : QStringLiteral("/tmp");
}

// Opens every folder below Folder to its owner again (a program may have locked one),
// so that the whole tree can be removed. Links are not followed.
void Unlock(const QString &Folder, int depth = 0)
{
    if (depth > 64)
        return;
    QFile::setPermissions(Folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QFileInfoList entries = QDir(Folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries)
        if (!entry.isSymLink())
            Unlock(entry.filePath(), depth + 1);
}

QString Seconds(int ms) { return QString::number(ms / 1000.0); }

// A run's folder is locked (flock) by its launcher while the run lasts; a folder whose
// lock is free was left by a launcher that was killed before it could remove it.
// The descriptor, or -1 when the folder is locked by another or cannot be opened.
int LockFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

const QString RunFolderPrefix = QStringLiteral("kartavo-run-");

} // namespace

void RemoveConfinedLeftovers(const QString &Base)
{
    // A folder younger than a minute may be one whose launcher has not locked it yet.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-60);
    const QFileInfoList entries = QDir(Base).entryInfoList({RunFolderPrefix + QLatin1Char('*')},
                                                           QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink() || entry.ownerId() != ::getuid() || entry.lastModified().toUTC() > before)
            continue;
        const int fd = LockFolder(entry.filePath());
        if (fd < 0)
            continue;
        Unlock(entry.filePath());
        QDir(entry.filePath()).removeRecursively();
        ::close(fd);
    }
}

// The effective CPU limit of a request in seconds (what RLIMIT_CPU is set to).
static int ConfinedCpuSeconds(const TConfinedLimits &Limits)
{
    if (Limits.CpuSeconds > 0)
        return Limits.CpuSeconds;
    return std::max(1, (Limits.TimeMs + 999) / 1000);
}

QString UnsafePathProblem(const QString &Path)
{
    if (!Path.startsWith(QLatin1Char('/')) || Path.contains(QChar(0)))
        return QCoreApplication::translate("ConfinedProcess", "Kein absoluter Dateiname: %1").arg(Path);
    return QString();
}

TConfinedResult RunConfined(const TConfinedRequest &Request, const std::atomic_bool *Cancel)
{
    TConfinedResult r;
    const QString name
        = Request.DisplayName.isEmpty() ? QFileInfo(Request.Program).fileName() : Request.DisplayName;
    for (const QString &path : {Request.InputFile, Request.OutputFile}) {
        if (path.isEmpty())
            continue;
        r.Problem = UnsafePathProblem(path);
        if (!r.Problem.isEmpty())
            return r;
    }
    if (Request.InputOnStdin && Request.InputFile.isEmpty()) {
        r.Problem = QCoreApplication::translate("ConfinedProcess", "Keine Eingabedatei für %1").arg(name);
        return r;
    }
    const QString program = ProgramPath(Request.Program);
    if (program.isEmpty()) {
        r.End = TConfinedEnd::ceNotStarted;
        r.Problem = QCoreApplication::translate("ConfinedProcess", "%1 (%2) lässt sich nicht starten")
                        .arg(name, Request.Program);
        return r;
    }

    const QString base = TempBase();
    static std::once_flag swept;
    std::call_once(swept, [&base] { RemoveConfinedLeftovers(base); });
    QTemporaryDir temp(base + QLatin1Char('/') + RunFolderPrefix + QStringLiteral("XXXXXX"));
    if (!temp.isValid()) {
        r.End = TConfinedEnd::ceNotStarted;
        r.Problem = QCoreApplication::translate("ConfinedProcess", "Kein temporärer Ordner für %1: %2")
                        .arg(name, temp.errorString());
        return r;
    }
    struct TLock
    {
        int Fd;
        ~TLock()
        {
            if (Fd >= 0)
                ::close(Fd);
        }
    } lock{LockFolder(temp.path())};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *var : {"TMPDIR", "TEMP", "TMP"})
        env.insert(QString::fromLatin1(var), temp.path());

    QProcess p;
    p.setProgram(program);
    p.setArguments(Request.Arguments);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(temp.path());
    p.setStandardInputFile(Request.InputOnStdin ? Request.InputFile : QProcess::nullDevice());

    const pid_t parent = ::getpid();
    const rlim_t cpu = static_cast<rlim_t>(ConfinedCpuSeconds(Request.Limits));
    const rlim_t memory = ConfinedMemoryLimited && Request.Limits.MemoryBytes > 0
        ? static_cast<rlim_t>(Request.Limits.MemoryBytes)
        : RLIM_INFINITY;
    p.setChildProcessModifier([parent, cpu, memory] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) // the program ended before the signal was armed
            ::_exit(127);
        Lower(RLIMIT_CPU, cpu, cpu + 1); // SIGXCPU at the limit, SIGKILL a second later
        Lower(RLIMIT_AS, memory, memory);
        Lower(RLIMIT_CORE, 0, 0);
    });
    p.start(QIODevice::ReadOnly);
    if (!p.waitForStarted(10000)) {
        r.End = TConfinedEnd::ceNotStarted;
        r.Problem = QCoreApplication::translate("ConfinedProcess", "%1 (%2) lässt sich nicht starten")
                        .arg(name, Request.Program);
        return r;
    }
    if (Request.OnStarted)
        Request.OnStarted(p.processId());

    const QDeadlineTimer deadline(Request.Limits.TimeMs);
    auto take = [&] {
        r.Out += p.readAllStandardOutput();
        const QByteArray err = p.readAllStandardError();
        if (r.Err.size() < MaxErrorBytes)
            r.Err += err.left(MaxErrorBytes - r.Err.size());
    };
    TConfinedEnd stop = TConfinedEnd::ceFinished;
    while (p.state() != QProcess::NotRunning) {
        p.waitForFinished(50);
        take();
        if (Request.Limits.OutputBytes > 0 && r.Out.size() > Request.Limits.OutputBytes)
            stop = TConfinedEnd::ceOutputLimit;
        else if (Cancel && Cancel->load())
            stop = TConfinedEnd::ceCancelled;
        else if (deadline.hasExpired())
            stop = TConfinedEnd::ceTimedOut;
        if (stop != TConfinedEnd::ceFinished) {
            p.kill();
            p.waitForFinished(-1);
            break;
        }
    }
    take();
    // Whatever the program left in its folder goes with it, also under a folder it locked.
    Unlock(temp.path());
    temp.remove();

    switch (stop) {
    case TConfinedEnd::ceOutputLimit:
        r.End = stop;
        r.Problem = QCoreApplication::translate("ConfinedProcess", "%1 lieferte mehr als %2 MB")
                        .arg(name, QString::number(Request.Limits.OutputBytes >> 20));
        return r;
    case TConfinedEnd::ceCancelled:
        r.End = stop;
        r.Problem = QCoreApplication::translate("ConfinedProcess", "abgebrochen");
        return r;
    case TConfinedEnd::ceTimedOut:
        r.End = stop;
        r.Problem = QCoreApplication::translate("ConfinedProcess", "%1 nach %2 s abgebrochen")
                        .arg(name, Seconds(Request.Limits.TimeMs));
        return r;
    default:
        break;
    }
    if (p.exitStatus() == QProcess::NormalExit) {
        r.End = TConfinedEnd::ceFinished;
        r.ExitCode = p.exitCode();
        return r;
    }
    // A process ended by a signal: Qt reports the signal as its exit code.
    r.Signal = p.exitCode();
    if (r.Signal == SIGXCPU) {
        r.End = TConfinedEnd::ceCpuLimit;
        r.Problem = QCoreApplication::translate("ConfinedProcess", "%1 nach %2 s Rechenzeit abgebrochen")
                        .arg(name, QString::number(cpu));
    } else {
        r.End = TConfinedEnd::ceCrashed;
        r.Problem = QCoreApplication::translate("ConfinedProcess", "%1 abgestürzt (Signal %2)")
                        .arg(name, QString::number(r.Signal));
    }
    return r;
}

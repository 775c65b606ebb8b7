#pragma once
// A helper program (Ghostscript, a converter) run on one untrusted file, confined.
//
// The program is started with an argument list, never through a shell, and gets:
// - a private, empty temporary folder of its own as TMPDIR, TEMP and TMP and as its
//   working folder, removed afterwards (or, when the program was killed first, by the
//   next program run): whatever the file makes it write or delete "in the temporary
//   folder" stays there, and a relative name it opens means nothing;
// - the parent-death signal (SIGKILL), so that it ends with the program however the
//   program ends, even by SIGKILL;
// - a CPU time limit (SIGXCPU, then SIGKILL) and an address-space limit of its own,
//   beside the wall-clock limit the caller waits for;
// - no core dump, standard input from /dev/null or the input file.
// Its one input and its one output must be absolute paths: a name that does not begin
// with '/' could be read by the program as an option, a device ("%pipe%...") or a
// name in the working folder, so such a request is refused unrun.
//
// The call blocks until the program ends; run it in a worker thread where a window
// waits. The parent-death signal is tied to the thread that starts the process:
// that thread must live until the process has ended, which this call ensures.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

// AddressSanitizer reserves terabytes of address space when a program starts, so
// in a sanitizer build (whose helper programs are built alike) no address-space
// limit can be set; the time and CPU limits still hold.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool ConfinedMemoryLimited = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool ConfinedMemoryLimited = false;
#else
constexpr bool ConfinedMemoryLimited = true;
#endif
#else
constexpr bool ConfinedMemoryLimited = true;
#endif

struct TConfinedLimits
{
    int TimeMs = 20000;                      // wall clock; then the process is killed
    int CpuSeconds = 0;                      // RLIMIT_CPU; 0: the wall-clock limit, rounded up
    qint64 MemoryBytes = qint64(2) << 30;    // RLIMIT_AS
    qint64 OutputBytes = qint64(512) << 20;  // standard output kept; more kills the process
};

struct TConfinedRequest
{
    QString Program;        // an absolute path, or a name looked up on PATH
    QString DisplayName;    // the program in messages; empty: Program's file name
    QStringList Arguments;  // every path in them absolute
    QString InputFile;      // the one file it reads (absolute); may be empty
    bool InputOnStdin = false; // InputFile is opened here as its standard input: its name never reaches it
    QString OutputFile;     // the one file it writes (absolute); empty: standard output
    TConfinedLimits Limits;
    std::function<void(qint64 Pid)> OnStarted; // called in the calling thread once the process runs
};

enum class TConfinedEnd {
    ceRefused,     // not started: an unsafe request (Problem says why)
    ceNotStarted,  // the program could not be started
    ceFinished,    // it ended by itself; ExitCode holds its code
    ceCrashed,     // it ended by a signal (Signal)
    ceTimedOut,    // killed at the wall-clock limit
    ceCpuLimit,    // ended by its CPU time limit
    ceOutputLimit, // killed: more standard output than OutputBytes
    ceCancelled    // killed because Cancel became true
};

struct TConfinedResult
{
    TConfinedEnd End = TConfinedEnd::ceRefused;
    int ExitCode = -1;  // ceFinished
    int Signal = 0;     // ceCrashed, ceCpuLimit
    QByteArray Out;     // standard output
    QByteArray Err;     // standard error (its first 64 KiB)
    QString Problem;    // empty after a clean run, else one line in the program's words
    bool Ok() const { return End == TConfinedEnd::ceFinished && ExitCode == 0; }
};

// Why Path may not be handed to a helper program, or empty when it may: it must
// be absolute ("/..."), so that no program reads it as an option, a device or a
// name relative to some working folder, and hold no NUL character.
QString UnsafePathProblem(const QString &Path);

// Runs the request to its end. Cancel (may be null) kills the process when it
// becomes true. The private temporary folder is gone when this returns.
TConfinedResult RunConfined(const TConfinedRequest &Request, const std::atomic_bool *Cancel = nullptr);

// Removes the private folders (in Base) of runs whose launcher was killed before it
// could remove them: a run holds a lock on its folder while it lasts. RunConfined
// does this once a program run, in the folder it makes its own folders in.
void RemoveConfinedLeftovers(const QString &Base);


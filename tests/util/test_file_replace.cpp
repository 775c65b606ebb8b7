#include "util/FileReplace.h"
#include "util/IniFile.h"
#include "FullDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// A new version of a file takes the old one's place whole or not at all: on a
// full disk the old file stays byte for byte, a killed writer's leftover goes
// with the next write, and the target name is never missing.

namespace {

QByteArray Read(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

bool Write(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// ---------------------------------------------------------------- full disk

struct TFullCase
{
    const char *Name;
    std::function<std::unique_ptr<TFullFolder>()> Make;
    // Writes Data to Target as the program does; the error message, empty on success.
    std::function<QString(const QString &Target, const QByteArray &Data)> Save;
};

void PrintTo(const TFullCase &c, std::ostream *os) { *os << c.Name; }

QString SaveByHelper(const QString &target, const QByteArray &data)
{
    TFileReplace file(target);
    if (file.Write(data) && file.Commit())
        return {};
    return file.ErrorMessage();
}

QString SaveByIniFile(const QString &target, const QByteArray &data)
{
    TIniFile ini(target);
    ini.WriteString(QStringLiteral("Neu"), QStringLiteral("Wert"), QString::fromLatin1(data));
    return ini.UpdateFile() ? QString() : ini.LastError();
}

class FullDisk : public ::testing::TestWithParam<TFullCase>
{
};

TEST_P(FullDisk, TheOldFileStaysAndTheReasonIsSaid)
{
    const TFullCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("voll"));
    ASSERT_TRUE(QDir().mkpath(folder));
    std::unique_ptr<TFullFolder> full = c.Make();
    const QString skip = full->Prepare(folder);
    if (!skip.isEmpty())
        GTEST_SKIP() << skip.toStdString();

    const QString target = folder + QStringLiteral("/montavo.ini");
    const QByteArray old = "[Files]\nHistory0=/home/anna/plakat.mzb\n";
    ASSERT_TRUE(Write(target, old));
    // Small enough to be taken whole, too large for what is left.
    const QByteArray fits = "x", tooLarge(200 * 1024, 'y');

    full->Begin();
    const QString failed = c.Save(target, tooLarge);
    full->End();
    EXPECT_EQ(failed, "Fehler beim Schreiben von " + target + ": " + QString::fromUtf8(full->Reason()));
    EXPECT_EQ(Read(target), old);
    EXPECT_EQ(Entries(folder), QStringList{"montavo.ini"}) << "the new file was left behind";

    // Room again: the next save goes through.
    full->Begin();
    EXPECT_EQ(c.Save(target, fits), QString());
    full->End();
    EXPECT_NE(Read(target), old);
    EXPECT_EQ(Entries(folder), QStringList{"montavo.ini"});
}

const TFullCase FullCases[] = {
    {"HelperUnderFileSizeLimit", [] { return std::make_unique<TFileSizeLimit>(); }, SaveByHelper},
    {"IniFileUnderFileSizeLimit", [] { return std::make_unique<TFileSizeLimit>(); }, SaveByIniFile},
    {"HelperOnTinyTmpfs", [] { return std::make_unique<TTinyTmpfs>(); }, SaveByHelper},
    {"IniFileOnTinyTmpfs", [] { return std::make_unique<TTinyTmpfs>(); }, SaveByIniFile},
};

INSTANTIATE_TEST_SUITE_P(Writers, FullDisk, ::testing::ValuesIn(FullCases),
                         [](const ::testing::TestParamInfo<TFullCase> &info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------- writers in other processes

// A child process that writes a new version of target and stops half way,
// until it is told to finish (a byte on its pipe) or killed.
class TChildWriter
{
public:
    explicit TChildWriter(const QString &target)
    {
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            return;
        FPid = ::fork();
        if (FPid == 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            int status = 1;
            {
                TFileReplace file(target);
                const QByteArray name = QFile::encodeName(file.FileName()) + '\n';
                if (file.Write("von Kind, halb") && ::write(fromChild[1], name.constData(), name.size()) == name.size()) {
                    char go = 0;
                    if (::read(toChild[0], &go, 1) == 1 && file.Write(" und ganz") && file.Commit())
                        status = 0;
                }
            }
            ::_exit(status);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        FToChild = toChild[1];
        // Waits for the child's word that it is writing.
        QByteArray name;
        char c;
        while (::read(fromChild[0], &c, 1) == 1 && c != '\n')
            name.append(c);
        ::close(fromChild[0]);
        FFileName = QFile::decodeName(name);
    }
    ~TChildWriter()
    {
        if (FPid > 0) {
            ::kill(FPid, SIGKILL);
            ::waitpid(FPid, nullptr, 0);
        }
        if (FToChild >= 0)
            ::close(FToChild);
    }
    // The file the child is writing (empty when it did not start).
    const QString &FileName() const { return FFileName; }
    void Kill()
    {
        ::kill(FPid, SIGKILL);
        ::waitpid(FPid, nullptr, 0);
        FPid = -1;
    }
    // Lets the child finish; its exit status (0: its file took the place).
    int Finish()
    {
        char go = 1;
        int status = -1;
        if (::write(FToChild, &go, 1) == 1 && ::waitpid(FPid, &status, 0) == FPid) {
            FPid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return -1;
    }

private:
    pid_t FPid = -1;
    int FToChild = -1;
    QString FFileName;
};

TEST(FileReplace, AKilledWritersLeftoverGoesWithTheNextWrite)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("job.ps"));
    ASSERT_TRUE(Write(target, "alter Auftrag"));
    TChildWriter child(target);
    ASSERT_FALSE(child.FileName().isEmpty()) << "the writer did not start";
    EXPECT_TRUE(QFileInfo(child.FileName()).fileName().startsWith(".job.ps.")) << child.FileName().toStdString();
    child.Kill();
    EXPECT_TRUE(QFile::exists(child.FileName())) << "a killed writer leaves its file";
    EXPECT_EQ(Read(target), "alter Auftrag");

    TFileReplace next(target);
    EXPECT_FALSE(QFile::exists(child.FileName()));
    ASSERT_TRUE(next.Write("neuer Auftrag"));
    ASSERT_TRUE(next.Commit());
    EXPECT_EQ(Read(target), "neuer Auftrag");
    EXPECT_EQ(Entries(dir.path()), QStringList{"job.ps"});
}

TEST(FileReplace, AWriterAtWorkKeepsItsFile)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("job.ps"));
    TChildWriter child(target);
    ASSERT_FALSE(child.FileName().isEmpty()) << "the writer did not start";

    TFileReplace other(target);
    ASSERT_TRUE(other.Write("von Eltern"));
    ASSERT_TRUE(other.Commit());
    EXPECT_EQ(Read(target), "von Eltern");
    EXPECT_EQ(Read(child.FileName()), "von Kind, halb");

    // The child's version comes last and wins; nothing stays behind.
    EXPECT_EQ(child.Finish(), 0);
    EXPECT_EQ(Read(target), "von Kind, halb und ganz");
    EXPECT_EQ(Entries(dir.path()), QStringList{"job.ps"});
}

TEST(FileReplace, OnlyFreeLeftoversOfTheSameTargetGo)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("job.ps"));
    const QStringList kept = {".job.ps.kurz", ".job.ps.AbC12_", ".job.psx.AbC123", ".blatt.mzb.AbC123",
                              "job.ps.AbC123", ".job.ps.AbC123.alt"};
    for (const QString &name : kept)
        ASSERT_TRUE(Write(dir.filePath(name), "fremd"));
    ASSERT_TRUE(Write(dir.filePath(QStringLiteral(".job.ps.Frei00")), "übrig"));
    // Held under a lock as a writer holds its file.
    const QString busy = dir.filePath(QStringLiteral(".job.ps.Busy00"));
    ASSERT_TRUE(Write(busy, "in Arbeit"));
    const int held = ::open(QFile::encodeName(busy).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    EXPECT_EQ(ClearLeftovers(dir.path(), QStringLiteral("job.ps")), 1);
    ::close(held);
    QStringList expected = kept;
    expected << ".job.ps.Busy00";
    expected.sort();
    EXPECT_EQ(Entries(dir.path()), expected);
}

// Several processes replace the target over and over; another one opens it
// as fast as it can. Every look finds a whole file, the old or a new one.
TEST(FileReplace, TheTargetIsThereAtEveryLook)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("job.ps"));
    const QByteArray whole = QByteArray(4000, 'x') + "%%EOF\n";
    ASSERT_TRUE(Write(target, whole));
    const QByteArray name = QFile::encodeName(target);

    int stop[2], report[2];
    ASSERT_EQ(::pipe(stop), 0);
    ASSERT_EQ(::pipe(report), 0);
    const pid_t watcher = ::fork();
    ASSERT_GE(watcher, 0);
    if (watcher == 0) {
        ::close(stop[1]);
        ::close(report[0]);
        long counts[3] = {0, 0, 0}; // looks, missing, not whole
        char buffer[8192];
        pollfd done{stop[0], POLLIN, 0};
        do {
            ++counts[0];
            const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                ++counts[1];
                continue;
            }
            ssize_t total = 0, n;
            while ((n = ::read(fd, buffer + total, sizeof buffer - size_t(total))) > 0)
                total += n;
            ::close(fd);
            if (QByteArray(buffer, int(total)) != whole)
                ++counts[2];
            if (counts[0] == 1)
                (void)!::write(report[1], "r", 1); // the first look is done
        } while (::poll(&done, 1, 0) == 0);
        (void)!::write(report[1], counts, sizeof counts);
        ::_exit(0);
    }
    ::close(stop[0]);
    ::close(report[1]);
    char ready = 0;
    ASSERT_EQ(::read(report[0], &ready, 1), 1);

    std::vector<pid_t> writers;
    for (int w = 0; w < 4; ++w) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            for (int i = 0; i < 300; ++i) {
                TFileReplace file(target);
                if (!file.Write(whole) || !file.Commit())
                    ::_exit(1);
            }
            ::_exit(0);
        }
        writers.push_back(pid);
    }
    for (const pid_t pid : writers) {
        int status = -1;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
    }
    ::close(stop[1]); // the watcher's poll sees the end
    long counts[3] = {-1, -1, -1};
    ssize_t got = 0, n;
    while (got < ssize_t(sizeof counts) && (n = ::read(report[0], reinterpret_cast<char *>(counts) + got,
                                                        sizeof counts - size_t(got))) > 0)
        got += n;
    ::close(report[0]);
    ::waitpid(watcher, nullptr, 0);
    ASSERT_EQ(got, ssize_t(sizeof counts));
    EXPECT_GT(counts[0], 1);
    EXPECT_EQ(counts[1], 0) << "the target was missing at " << counts[1] << " of " << counts[0] << " looks";
    EXPECT_EQ(counts[2], 0) << "the target was not whole at " << counts[2] << " of " << counts[0] << " looks";
    EXPECT_EQ(Entries(dir.path()), QStringList{"job.ps"});
}

} // namespace

namespace {

mode_t ModeOf(const QString &name)
{
    struct stat st;
    return ::stat(QFile::encodeName(name).constData(), &st) == 0 ? (st.st_mode & 07777) : 07777;
}

// A private file stays private while its new version is written, and keeps
// its mode; a new file gets the mode the umask gives it.
TEST(FileReplace, ModesOfTheOldFileAndOfANewOne)
{
    QTemporaryDir dir;
    const QString secret = dir.filePath(QStringLiteral("montavo.ini"));
    ASSERT_TRUE(Write(secret, "[Config]\n"));
    ASSERT_EQ(::chmod(QFile::encodeName(secret).constData(), 0600), 0);
    {
        TFileReplace file(secret);
        ASSERT_TRUE(file.IsOpen());
        EXPECT_EQ(ModeOf(file.FileName()), mode_t(0600));
        ASSERT_TRUE(file.Write("[Config]\nWorkDir=/home/anna\n"));
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(ModeOf(secret), mode_t(0600));

    const mode_t mask = ::umask(022);
    const QString fresh = dir.filePath(QStringLiteral("neu.mzb"));
    {
        TFileReplace file(fresh);
        ASSERT_TRUE(file.Write("[Global]\n") && file.Commit());
    }
    ::umask(mask);
    EXPECT_EQ(ModeOf(fresh), mode_t(0644));
}

} // namespace

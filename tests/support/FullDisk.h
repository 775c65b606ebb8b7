#pragma once
// Folders where writing fails as on a full disk, for the tests of everything
// the programs write.
#include <QFile>
#include <QString>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

// A folder where no more than a few kilobytes can be written.
class TFullFolder
{
public:
    virtual ~TFullFolder() = default;
    // Empty when the folder is ready, else why the case cannot run here.
    virtual QString Prepare(const QString &folder) = 0;
    // Around the writes only: the limit also holds for the test's own files.
    virtual void Begin() {}
    virtual void End() {}
    // The reason the program gives for the failed write.
    virtual const char *Reason() const = 0;
};

// The process's file size limit; SIGXFSZ ignored, so a write past it fails
// with EFBIG instead of ending the process.
class TFileSizeLimit : public TFullFolder
{
public:
    QString Prepare(const QString &) override { return {}; }
    void Begin() override
    {
        ::getrlimit(RLIMIT_FSIZE, &FOld);
        FHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = FOld;
        small.rlim_cur = 16 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    void End() override
    {
        ::setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FHandler);
    }
    const char *Reason() const override { return "Datei zu groß"; }

private:
    rlimit FOld{};
    void (*FHandler)(int) = SIG_DFL;
};

// A real full file system: a tmpfs of 64 KB, mounted in a mount namespace of
// this thread alone, so that nothing outside the test sees it or keeps it.
class TTinyTmpfs : public TFullFolder
{
public:
    QString Prepare(const QString &folder) override
    {
        if (::geteuid() != 0)
            return QStringLiteral("needs root to mount a tmpfs; the file size limit case covers the rest");
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return QStringLiteral("no mount namespace here: ") + QString::fromLocal8Bit(std::strerror(errno));
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0)
            return QStringLiteral("tmpfs does not mount: ") + QString::fromLocal8Bit(std::strerror(errno));
        FFolder = folder;
        return {};
    }
    ~TTinyTmpfs() override
    {
        if (!FFolder.isEmpty())
            ::umount2(QFile::encodeName(FFolder).constData(), MNT_DETACH);
    }
    const char *Reason() const override { return "Kein Platz mehr auf dem Datenträger"; }

private:
    QString FFolder;
};

#include "preview/PictureWatcher.h"
#include "preview/PreviewService.h"

#include <QFileInfo>
#include <sys/stat.h>

TPictureWatcher::TPictureWatcher(TPreviewService &Service, QObject *parent) : QObject(parent), FService(Service)
{
    FTimer.setInterval(150);
    FTimer.setSingleShot(true);
    connect(&FTimer, &QTimer::timeout, this, &TPictureWatcher::Look);
    connect(&FWatcher, &QFileSystemWatcher::fileChanged, this, &TPictureWatcher::FileChanged);
    connect(&FWatcher, &QFileSystemWatcher::directoryChanged, this, &TPictureWatcher::FolderChanged);
}

void TPictureWatcher::SetQuietTime(int Ms) { FTimer.setInterval(Ms); }

TPictureWatcher::TStamp TPictureWatcher::StampOf(const QString &FileName)
{
    struct stat st;
    if (::stat(QFile::encodeName(FileName).constData(), &st) != 0)
        return TStamp{};
    TStamp s;
    s.Inode = static_cast<qint64>(st.st_ino);
    s.Device = static_cast<qint64>(st.st_dev);
    s.Size = static_cast<qint64>(st.st_size);
    s.MTimeNs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.CTimeNs = static_cast<qint64>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}

void TPictureWatcher::Watch(const QStringList &Files)
{
    QSet<QString> wanted;
    for (const QString &f : Files)
        if (f.startsWith(QLatin1Char('/')))
            wanted.insert(f);
    for (auto it = FFiles.begin(); it != FFiles.end();) {
        if (wanted.contains(it.key())) {
            ++it;
            continue;
        }
        FWatcher.removePath(it.key());
        const QString folder = QFileInfo(it.key()).absolutePath();
        if (--FFolders[folder] <= 0) {
            FFolders.remove(folder);
            FWatcher.removePath(folder);
        }
        it = FFiles.erase(it);
    }
    for (const QString &f : std::as_const(wanted)) {
        if (FFiles.contains(f))
            continue;
        TFile file;
        file.Known = StampOf(f);
        FFiles.insert(f, file);
        const QString folder = QFileInfo(f).absolutePath();
        if (FFolders[folder]++ == 0)
            FWatcher.addPath(folder);
        Rewatch(f);
    }
}


// A file replaced by rename or deleted drops out of the watcher: it is added again
// once it is there.
void TPictureWatcher::Rewatch(const QString &FileName)
{
    if (!FWatcher.files().contains(FileName) && QFileInfo::exists(FileName))
        FWatcher.addPath(FileName);
}

void TPictureWatcher::FileChanged(const QString &FileName)
{
    auto it = FFiles.find(FileName);
    if (it == FFiles.end())
        return;
    it->Settling = true;
    it->LastLook = StampOf(FileName);
    FTimer.start();
}

// Any entry of the folder changed: its watched files are looked at; those that
// are as they were stay so.
void TPictureWatcher::FolderChanged(const QString &Folder)
{
    for (auto it = FFiles.begin(); it != FFiles.end(); ++it) {
        if (QFileInfo(it.key()).absolutePath() != Folder)
            continue;
        const TStamp now = StampOf(it.key());
        if (!it->Settling && now == it->Known)
            continue;
        it->Settling = true;
        it->LastLook = now;
    }
    FTimer.start();
}

void TPictureWatcher::Look()
{
    QStringList changed;
    bool again = false;
    for (auto it = FFiles.begin(); it != FFiles.end(); ++it) {
        if (!it->Settling)
            continue;
        const TStamp now = StampOf(it.key());
        if (now != it->LastLook) {
            // Still being written: look once more after a quiet moment.
            it->LastLook = now;
            again = true;
            continue;
        }
        it->Settling = false;
        Rewatch(it.key());
        if (now == it->Known)
            continue;
        it->Known = now;
        changed << it.key();
    }
    if (again)
        FTimer.start();
    for (const QString &f : std::as_const(changed)) {
        FService.Refresh(f);
        emit pictureChanged(f);
    }
}

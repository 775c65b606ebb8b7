#include "preview/PictureWatcher.h"
#include "preview/PreviewService.h"

#include <QFileInfo>
#include <sys/stat.h>

namespace {

// The folder itself when it is there, else the nearest one above it that is.
QString NearestFolder(QString Folder)
{
    while (!QFileInfo(Folder).isDir()) {
        const QString up = QFileInfo(Folder).absolutePath();
        if (up == Folder)
            break;
        Folder = up;
    }
    return Folder;
}

} // namespace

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
        Release(it->Folder);
        it = FFiles.erase(it);
    }
    bool added = false;
    for (const QString &f : std::as_const(wanted)) {
        if (FFiles.contains(f))
            continue;
        TFile file;
        file.Known = StampOf(f);
        FFiles.insert(f, file);
        Rewatch(f);
        added = true;
    }
    if (added)
        FollowFolders();
}


// A file replaced by rename or deleted drops out of the watcher: it is added again
// once it is there.
void TPictureWatcher::Rewatch(const QString &FileName)
{
    if (!FWatcher.files().contains(FileName) && QFileInfo::exists(FileName))
        FWatcher.addPath(FileName);
}

void TPictureWatcher::Hold(const QString &Folder)
{
    if (FFolders[Folder]++ == 0)
        FWatcher.addPath(Folder);
}

void TPictureWatcher::Release(const QString &Folder)
{
    auto it = FFolders.find(Folder);
    if (it == FFolders.end())
        return;
    if (--*it <= 0) {
        FFolders.erase(it);
        FWatcher.removePath(Folder);
    }
}

bool TPictureWatcher::Follow()
{
    bool moved = false;
    for (auto it = FFiles.begin(); it != FFiles.end(); ++it) {
        const QString folder = NearestFolder(QFileInfo(it.key()).absolutePath());
        if (folder == it->Folder)
            continue;
        const bool first = it->Folder.isEmpty();
        Hold(folder);
        Release(it->Folder);
        it->Folder = folder;
        moved = true;
        if (!first) {
            // What happened in the folder before it was watched is found by a look.
            it->Settling = true;
            it->LastLook = StampOf(it.key());
            Rewatch(it.key());
        }
    }
    // A folder removed and made again has dropped out of the watcher.
    const QStringList watching = FWatcher.directories();
    for (auto it = FFolders.cbegin(); it != FFolders.cend(); ++it)
        if (!watching.contains(it.key()) && QFileInfo(it.key()).isDir())
            FWatcher.addPath(it.key());
    return moved;
}

void TPictureWatcher::FollowFolders()
{
    // A folder may be made below the one just watched before its watch began: the
    // next round finds it. The depth of a path bounds the rounds.
    for (int i = 0; i < 64 && Follow(); ++i) {
    }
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

// Any entry of the folder changed: the watches follow folders made or removed,
// and the watched files in it or below it are looked at; those that are as they
// were stay so.
void TPictureWatcher::FolderChanged(const QString &Folder)
{
    FollowFolders();
    const QString below = Folder.endsWith(QLatin1Char('/')) ? Folder : Folder + QLatin1Char('/');
    for (auto it = FFiles.begin(); it != FFiles.end(); ++it) {
        const QString own = QFileInfo(it.key()).absolutePath();
        if (own != Folder && !own.startsWith(below))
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

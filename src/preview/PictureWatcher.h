#pragma once
// Keeps the sheet's pictures live: a picture changed on disk is made anew.
//
// Every watched file and its folder are in a QFileSystemWatcher, the folder so that
// a file replaced by rename (as most programs save) is seen. An event only starts a
// look: the file is taken as changed once its size, time and identity have stood
// still for a moment, so that a file still being written is not read half done.
// A file that changes again after that is simply looked at again. A folder that is
// not there yet (a plot script makes it with the file) is stood in for by the
// nearest one above it that is, and followed down as it is made.

#include <QFileSystemWatcher>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

class TPreviewService;

class TPictureWatcher : public QObject
{
    Q_OBJECT
public:
    explicit TPictureWatcher(TPreviewService &Service, QObject *parent = nullptr);

    // The files to watch (absolute names); others are no longer watched.
    void Watch(const QStringList &Files);
    // How long a file must stand still before it is read; 150 ms by default.
    void SetQuietTime(int Ms);

signals:
    // The file has changed and stands still; the service makes its pictures anew.
    void pictureChanged(const QString &FileName);

private:
    // What tells a new version of the file: all zero when it is not there.
    struct TStamp
    {
        qint64 Inode = 0, Device = 0, Size = -1, MTimeNs = 0, CTimeNs = 0;
        bool operator==(const TStamp &o) const
        {
            return Inode == o.Inode && Device == o.Device && Size == o.Size && MTimeNs == o.MTimeNs
                && CTimeNs == o.CTimeNs;
        }
        bool operator!=(const TStamp &o) const { return !(*this == o); }
    };
    struct TFile
    {
        TStamp Known;     // the version last made into a picture
        TStamp LastLook;  // what the last look found, while it settles
        bool Settling = false;
        QString Folder;   // the folder watched for it: its own, or the nearest above that is there
    };
    static TStamp StampOf(const QString &FileName);
    void FolderChanged(const QString &Folder);
    void FileChanged(const QString &FileName);
    void Look();
    void Rewatch(const QString &FileName);
    // Moves each file's folder watch to its own folder, or the nearest above it that
    // exists; true when one moved.
    bool Follow();
    void FollowFolders();
    void Hold(const QString &Folder);
    void Release(const QString &Folder);

    TPreviewService &FService;
    QFileSystemWatcher FWatcher;
    QHash<QString, TFile> FFiles;
    QHash<QString, int> FFolders; // watched folder -> how many files it is watched for
    QTimer FTimer;
};

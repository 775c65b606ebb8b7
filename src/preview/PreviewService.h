#pragma once
// Pictures for the sheet view, rendered by Ghostscript in the background: EPS files
// themselves, pictures of other kinds through their converted EPS.
//
// The view asks during each paint for the picture of every box it shows
// (BeginPass, Picture for each box, EndPass). What is not at hand is queued; as many
// Ghostscript processes run at once as the machine has cores (at most 8), the newest
// requests first (within one paint the largest files first), and queued requests that the last paint no longer asked for are
// dropped. Finished pictures go into a bounded memory cache and, as the PNG files
// Ghostscript wrote, into the user's cache folder, so that a sheet opened again shows
// its pictures without starting Ghostscript. pictureReady tells the view to paint again.

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <memory>

#include "preview/DiskCachePrune.h"
#include "preview/EpsBBox.h"
#include "preview/PictureCache.h"
#include "preview/PictureKey.h"

class TPreviewService : public QObject
{
    Q_OBJECT
public:
    enum TState {
        psOff,     // no picture and none coming: draw the box as without pictures
        psPending, // no picture yet, one is being made (Image may hold the file's own preview)
        psReady,   // Image holds the picture (perhaps of another size until a fitting one arrives)
        psFailed   // Ghostscript could not render the file; Message says why (Image as for psPending)
    };
    struct TPicture
    {
        TState State = psOff;
        QImage Image;
        QString Message;
    };

    explicit TPreviewService(QObject *parent = nullptr);
    ~TPreviewService() override;

    void SetEnabled(bool On);
    bool Enabled() const { return FEnabled; }
    // The Ghostscript program, looked up on the PATH when it has no folder.
    void SetProgram(const QString &Program);
    QString Program() const { return FProgram; }
    bool GhostscriptFound();
    void SetTimeLimit(int Ms) { FTimeLimitMs = Ms; }
    void SetMaxProcesses(int N);
    qint64 MemoryBytes() const { return FCache.Bytes(); }
    // Empty: no disk cache. Default: "previews" in the user's cache folder.
    void SetCacheFolder(const QString &Folder) { FCacheFolder = Folder; }
    QString CacheFolder() const { return FCacheFolder; }
    // Where pictures of other kinds (PDF, SVG, raster) are kept as EPS files;
    // empty: the default conversion folder, shared with the job.
    void SetConversionFolder(const QString &Folder) { FConversionFolder = Folder; }

    static int DefaultMaxProcesses();
    static QString DefaultCacheFolder();

    void BeginPass();
    // The picture for the file's bounding box drawn on Device pixels. A picture
    // of another kind is converted to EPS first (Page: of a PDF), confined, as
    // the job does it.
    TPicture Picture(const QString &FileName, const TEpsBBox &BBox, QSize Device, int Page = 1);
    void EndPass();

    // The file has changed: its pictures are made anew, not taken from a cache.
    void Refresh(const QString &FileName);
    // Files are looked at again on their next request (a sheet was loaded).
    void Rescan();

    // Grows whenever what Picture answers may have changed (a picture arrived or
    // failed, files are looked at anew, pictures switched on or off): a view that
    // keeps its painted pictures paints them again when it differs.
    quint64 Generation() const { return FGeneration; }

    int StartedProcesses() const { return FStarted.load(); }
    int RunningJobs() const { return FRunning; }
    int QueuedJobs() const { return FJobs.size() - FRunning; }
    bool Idle() const { return FJobs.isEmpty(); }

signals:
    void pictureReady(const QString &FileName);
    // Once per service, when pictures are wanted and Ghostscript is not there.
    void ghostscriptMissing(const QString &Message);

private:
    struct TJob;
    struct TWorkResult;
    // The file as last looked at, and the key of the bounding box last asked for, so
    // that a paint builds no key texts.
    struct TFileEntry
    {
        TFileIdentity Id;
        TEpsBBox BBox;
        int Page = 1;
        QString Key;
    };
    TFileEntry &Entry(const QString &FileName);
    void Queue(const QString &FileName, const QString &Key, const TEpsBBox &BBox, QSize Pixels, int Page);
    static bool Sooner(const TJob &a, const TJob &b);
    void Dispatch();
    void Run(std::shared_ptr<TJob> Job);
    void Finished(std::shared_ptr<TJob> Job, const TWorkResult &Result);
    void PreviewArrived(std::shared_ptr<TJob> Job, const QImage &Preview);
    void CancelJobsOf(const QString &Key, QSize Except);
    void PruneOnce(const QString &Folder, qint64 Limit);

    bool FEnabled = true;
    QString FProgram = QStringLiteral("gs");
    int FFound = -1; // -1 not looked up yet
    bool FMissingTold = false;
    int FTimeLimitMs = 20000;
    int FMaxProcesses = 1;
    QString FCacheFolder;
    QString FConversionFolder;

    TPictureCache FCache;
    QHash<QString, TFileEntry> FIdentities;
    QHash<QString, QString> FFailed;      // key -> message
    QHash<QString, QImage> FPreviews;     // key -> a DOS EPS's own preview, until the picture is there
    QSet<QString> FSkipDisk;              // file names whose disk pictures are out of date
    QHash<QString, std::shared_ptr<TJob>> FJobs; // queued and running, by key and size
    int FRunning = 0;
    quint64 FSeq = 0;
    quint64 FPass = 0;
    quint64 FGeneration = 0;
    std::atomic_int FStarted{0};
    // The disk cache is brought down to three quarters of this once a run, when the
    // first new picture is written.
    qint64 FDiskLimit = DefaultDiskCacheLimit;
    std::atomic_bool FPruned{false};
    QThreadPool FPool;
};

/*
 * Answers paint requests for pictures from memory and queues a background job when no stored one
 * fits. A paint calls BeginPass, then Picture for its boxes, then EndPass, which drops waiting
 * jobs the paint did not ask for. Dispatch hands waiting jobs to a thread pool, where a worker
 * loads the picture from the disk cache or renders it. Results come back as queued calls to
 * Finished and PreviewArrived, so the job table and the memory caches are left to the service's
 * own thread.
 */
#include "preview/PreviewService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>

#include "preview/DiskCachePrune.h"
#include "preview/DosEpsSections.h"
#include "convert/PictureConversion.h"
#include "sheet/PictureKind.h"
#include "preview/EpsRender.h"
#include "util/FileReplace.h"

// One picture at one pixel size. The table, the worker and the queued calls share it, so it
// outlives its removal from FJobs. Queue may still change Seq and Pass while the worker runs; the
// worker reads neither.
struct TPreviewService::TJob
{
    QString FileName;
    QString Key;
    TEpsBBox BBox;
    QSize Pixels;
    int Page = 1;
    QString DiskPath; // empty: no disk cache
    bool LoadFirst = false;
    bool MayRender = false;
    quint64 Seq = 0;
    qint64 Cost = 0; // the file's size: what a render may take
    quint64 Pass = 0;
    bool Running = false;
    std::shared_ptr<std::atomic_bool> Cancel = std::make_shared<std::atomic_bool>(false);
};

struct TPreviewService::TWorkResult
{
    bool Ok = false;
    QImage Image;
    QString Message;
};

namespace {

QString JobKey(const QString &Key, QSize Pixels)
{
    return Key + QStringLiteral("@%1x%2").arg(Pixels.width()).arg(Pixels.height());
}

} // namespace

int TPreviewService::DefaultMaxProcesses()
{
    // A machine with 16 threads still gets 8.
    return std::clamp(QThread::idealThreadCount(), 1, 8);
}

QString TPreviewService::DefaultCacheFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/previews");
}

TPreviewService::TPreviewService(QObject *parent) : QObject(parent)
{
    FCacheFolder = DefaultCacheFolder();
    SetMaxProcesses(DefaultMaxProcesses());
}

TPreviewService::~TPreviewService()
{
    for (const auto &job : std::as_const(FJobs))
        job->Cancel->store(true);
    // The workers use this object, so they have to end before its members go. The cancel flags,
    // which RenderEps hands on, shorten the wait, and Qt drops calls still queued for a destroyed
    // object.
    FPool.waitForDone();
}

void TPreviewService::SetEnabled(bool On)
{
    ++FGeneration;
    FEnabled = On;
    if (!On) {
        // Nothing more is started; what runs finishes into the cache.
        for (auto it = FJobs.begin(); it != FJobs.end();)
            it = it.value()->Running ? std::next(it) : FJobs.erase(it);
    }
}

void TPreviewService::SetProgram(const QString &Program)
{
    FProgram = Program;
    // -1 means not looked up yet, so the next GhostscriptFound searches for the new program.
    FFound = -1;
}

bool TPreviewService::GhostscriptFound()
{
    // A name with a slash is tested as a path, a bare one such as gs is searched for in PATH. The
    // answer is kept, so that painting does not search each time.
    if (FFound < 0) {
        const QFileInfo info(FProgram);
        if (FProgram.contains(QLatin1Char('/')))
            FFound = info.isFile() && info.isExecutable() ? 1 : 0;
        else
            FFound = QStandardPaths::findExecutable(FProgram).isEmpty() ? 0 : 1;
    }
    return FFound == 1;
}

void TPreviewService::SetMaxProcesses(int N)
{
    FMaxProcesses = std::max(1, N);
    FPool.setMaxThreadCount(FMaxProcesses);
    // A higher limit can start waiting jobs at once; with a lower one the running jobs go on and
    // no new one starts until enough have ended.
    Dispatch();
}

// Reads the file's identity from disk at the first request and remembers it, a missing file
// included, until Refresh or Rescan forgets it. The reference points into the hash and must not be
// kept across an insertion or removal there.
TPreviewService::TFileEntry &TPreviewService::Entry(const QString &FileName)
{
    auto it = FIdentities.find(FileName);
    if (it == FIdentities.end())
        it = FIdentities.insert(FileName, TFileEntry{ReadFileIdentity(FileName), TEpsBBox{}, 1, QString()});
    return it.value();
}

void TPreviewService::BeginPass() { ++FPass; }

// Does not wait for a render: it returns what is there and queues the rest. A stored picture of an
// unsuitable size is returned as psReady while the fitting one is made.
TPreviewService::TPicture TPreviewService::Picture(const QString &FileName, const TEpsBBox &BBox, QSize Device,
                                                   int Page)
{
    TPicture result;
    if (!FEnabled)
        return result;
    TFileEntry &entry = Entry(FileName);
    if (!entry.Id.Exists()) {
        result.State = psFailed;
        result.Message = tr("EPS-Datei nicht gefunden");
        return result;
    }
    if (BBox.IsEmpty())
        return result;
    // The key is rebuilt only when the box or the page differs from the last request; page 3 adds
    // p3 to it, page 1 adds nothing.
    if (entry.Key.isEmpty() || !(entry.BBox == BBox) || entry.Page != Page) {
        // Pages of one PDF are pictures of their own.
        entry.Key = PictureKey(entry.Id, BBox) + (Page > 1 ? QStringLiteral("p%1").arg(Page) : QString());
        entry.BBox = BBox;
        entry.Page = Page;
    }
    const QString key = entry.Key;
    const QSize wanted = PictureSize(Device);

    // A key that failed is not queued again, otherwise each paint would start the same failing
    // render. Refresh clears the entry.
    const auto failed = FFailed.constFind(key);
    if (failed != FFailed.constEnd()) {
        result.State = psFailed;
        result.Message = failed.value();
        result.Image = FPreviews.value(key);
        return result;
    }
    result.Image = FCache.Best(key, wanted);
    if (!result.Image.isNull()) {
        result.State = psReady;
        if (PictureFits(result.Image.size(), wanted))
            return result;
    }
    Queue(FileName, key, BBox, wanted, Page);
    if (result.Image.isNull()) {
        // Queue adds no job when there is neither a disk picture nor Ghostscript. The state is
        // then psOff, not a wait that nothing would end.
        result.State = FJobs.contains(JobKey(key, wanted)) ? psPending : psOff;
        if (result.State == psPending)
            result.Image = FPreviews.value(key);
    }
    return result;
}

void TPreviewService::EndPass()
{
    // A waiting job with an older Pass was not asked for by this paint, for instance because its
    // box is out of view. Running jobs stay and leave through Finished.
    for (auto it = FJobs.begin(); it != FJobs.end();)
        it = !it.value()->Running && it.value()->Pass < FPass ? FJobs.erase(it) : std::next(it);
}

void TPreviewService::Queue(const QString &FileName, const QString &Key, const TEpsBBox &BBox, QSize Pixels, int Page)
{
    const QString jobKey = JobKey(Key, Pixels);
    auto found = FJobs.find(jobKey);
    // A job stopped by an earlier paint (zoomed away and back) cannot be taken up
    // again: a new one takes its place, the stopped one leaves when its worker ends.
    if (found != FJobs.end() && found.value()->Cancel->load()) {
        FJobs.erase(found);
        found = FJobs.end();
    }
    if (found != FJobs.end()) {
        // The new Pass keeps the job through EndPass, and the new Seq puts it ahead of others of
        // equal pass and cost.
        found.value()->Seq = ++FSeq;
        found.value()->Pass = FPass;
        return;
    }
    auto job = std::make_shared<TJob>();
    job->FileName = FileName;
    job->Key = Key;
    job->BBox = BBox;
    job->Pixels = Pixels;
    job->Page = Page;
    if (!FCacheFolder.isEmpty()) {
        job->DiskPath = FCacheFolder + QLatin1Char('/') + DiskCacheName(Key, Pixels);
        // A file in FSkipDisk is not loaded from disk even if its picture is there; Finished takes
        // it off the list once a picture was made.
        job->LoadFirst = !FSkipDisk.contains(FileName) && QFile::exists(job->DiskPath);
    }
    job->MayRender = GhostscriptFound();
    // The flag keeps every further paint from repeating the message.
    if (!job->MayRender && !FMissingTold) {
        FMissingTold = true;
        emit ghostscriptMissing(tr("EPS-Bilder brauchen Ghostscript (gs), es wurde nicht gefunden"));
    }
    if (!job->LoadFirst && !job->MayRender)
        return;
    // Another size of the same picture is not wanted any more.
    CancelJobsOf(Key, Pixels);
    job->Seq = ++FSeq;
    job->Cost = FIdentities.value(FileName).Id.Size;
    job->Pass = FPass;
    FJobs.insert(jobKey, job);
    Dispatch();
}

// An invalid Except, as Refresh passes it, spares no job of the key, not even one asked for in the
// current pass.
void TPreviewService::CancelJobsOf(const QString &Key, QSize Except)
{
    for (auto it = FJobs.begin(); it != FJobs.end();) {
        const auto &job = it.value();
        // A size this paint has asked for is wanted too: the same file in two boxes.
        if (job->Key != Key || job->Pixels == Except || (Except.isValid() && job->Pass == FPass)) {
            ++it;
            continue;
        }
        job->Cancel->store(true);
        // A running job leaves when its worker reports back.
        it = job->Running ? std::next(it) : FJobs.erase(it);
    }
}

// Pass 7 goes before pass 6 whatever the cost; within a pass a 5 MB file goes before a 1 MB one,
// and at equal size the latest request wins.
bool TPreviewService::Sooner(const TJob &a, const TJob &b)
{
    // The last paint's requests first; among them the large files, so that the last
    // picture of a sheet is not a large one started late.
    if (a.Pass != b.Pass)
        return a.Pass > b.Pass;
    if (a.Cost != b.Cost)
        return a.Cost > b.Cost;
    return a.Seq > b.Seq;
}

void TPreviewService::Dispatch()
{
    while (FRunning < FMaxProcesses && FEnabled) {
        std::shared_ptr<TJob> next;
        for (const auto &job : std::as_const(FJobs))
            if (!job->Running && (!next || Sooner(*job, *next)))
                next = job;
        if (!next)
            return;
        // Marked before the next round, which would otherwise pick the same job again.
        next->Running = true;
        ++FRunning;
        Run(next);
    }
}

void TPreviewService::Run(std::shared_ptr<TJob> Job)
{
    // The settings are copied here, in the service's thread, because they may change while the
    // worker runs. FStarted goes as a pointer, being an atomic counter.
    TRenderRequest request;
    request.Program = FProgram;
    request.FileName = Job->FileName;
    request.BBox = Job->BBox;
    request.Pixels = Job->Pixels;
    request.TimeLimitMs = FTimeLimitMs;
    request.StartCount = &FStarted;
    const qint64 diskLimit = FDiskLimit;
    const QString conversions = FConversionFolder;
    FPool.start([this, Job, request, diskLimit, conversions]() mutable {
        TWorkResult result;
        if (Job->LoadFirst) {
            QImage img(Job->DiskPath, "PNG");
            // An unreadable picture or one of another size counts as absent, and the job goes on
            // to render if it may.
            if (!img.isNull() && img.size() == Job->Pixels) {
                TouchCacheFile(Job->DiskPath);
                result.Ok = true;
                result.Image = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            }
        }
        if (!result.Ok && Job->MayRender && !Job->Cancel->load()) {
            // A DOS EPS brings a preview of its own: shown until Ghostscript is done.
            TDosEpsHeader dos;
            QString ignored;
            if (ReadDosEpsHeader(Job->FileName, dos, ignored) && dos.IsDos) {
                const QImage preview = DosEpsTiffPreview(Job->FileName, dos);
                if (!preview.isNull())
                    QMetaObject::invokeMethod(
                        this, [this, Job, preview] { PreviewArrived(Job, preview); }, Qt::QueuedConnection);
            }
            // A picture of another kind: its EPS as the job embeds it, converted
            // confined (a file that crashes or hangs the converter fails here).
            const TPictureKind kind = ReadPictureKind(Job->FileName);
            TPictureConversion conversion;
            // EPS files and files of no known kind go to RenderEps as they are; for the others the
            // render reads the EPS made by the conversion.
            if (kind != pkNone && !IsEpsKind(kind)) {
                conversion = ConvertedPicture(Job->FileName, kind, Job->Page, conversions, Job->Cancel.get(),
                                              request.TimeLimitMs);
                request.FileName = conversion.EpsFile;
            }
            TRenderResult r;
            if (!conversion.Problem.isEmpty())
                r.Message = conversion.Problem;
            else
                r = RenderEps(request, Job->Cancel.get());
            result.Ok = r.Ok;
            result.Image = r.Image;
            result.Message = r.Message;
            if (r.Ok && !Job->DiskPath.isEmpty()) {
                // Written whole or not at all; a cache that cannot be written costs
                // only the next render.
                QDir().mkpath(QFileInfo(Job->DiskPath).absolutePath());
                TFileReplace file(Job->DiskPath);
                if (file.Write(r.Png))
                    file.Commit();
                PruneOnce(QFileInfo(Job->DiskPath).absolutePath(), diskLimit);
            }
        } else if (!result.Ok && result.Message.isEmpty()) {
            // Reached when the disk gave no picture and the job may not render or was cancelled
            // before it began.
            result.Message = tr("abgebrochen");
        }
        // Posted on each path through the worker, because Finished gives back the slot that
        // Dispatch took.
        QMetaObject::invokeMethod(this, [this, Job, result] { Finished(Job, result); }, Qt::QueuedConnection);
    });
}

// The exchange returns the former value, so of several workers arriving together just one goes on
// to prune.
void TPreviewService::PruneOnce(const QString &Folder, qint64 Limit)
{
    // Once a run, in the worker that wrote the first new picture.
    if (FPruned.exchange(true))
        return;
    // The last argument is three quarters of the limit, 750 for 1000; dividing first keeps the
    // product from overflowing.
    PruneDiskCache(Folder, Limit, Limit / 4 * 3);
}

void TPreviewService::Finished(std::shared_ptr<TJob> Job, const TWorkResult &Result)
{
    ++FGeneration;
    --FRunning;
    // Queue may have put a new job in the place of this cancelled one under the same key. Removing
    // by key alone would lose the new one.
    const QString jobKey = JobKey(Job->Key, Job->Pixels);
    if (FJobs.value(jobKey) == Job)
        FJobs.remove(jobKey);
    if (Result.Ok) {
        // A job cancelled too late to stop still delivers its picture, which is kept for its key.
        FCache.Insert(Job->Key, Result.Image);
        FPreviews.remove(Job->Key);
        FSkipDisk.remove(Job->FileName);
    } else if (!Job->Cancel->load() && Job->MayRender) {
        // Only renders that were not cancelled get here: a stopped one says nothing about the file
        // and must stay free to be queued again.
        FFailed.insert(Job->Key, Result.Message);
    } else if (Job->LoadFirst) {
        // Without Ghostscript an unreadable cache file must not be asked for again and again.
        FSkipDisk.insert(Job->FileName);
    }
    Dispatch();
    // A cancelled job without a picture has nothing new to show, so no repaint is asked for.
    if (Result.Ok || !Job->Cancel->load())
        emit pictureReady(Job->FileName);
}

void TPreviewService::PreviewArrived(std::shared_ptr<TJob> Job, const QImage &Preview)
{
    // The job may have been cancelled, or its real picture stored, while this call was queued; the
    // preview would then be out of date.
    if (Job->Cancel->load() || FCache.Contains(Job->Key, Job->Pixels))
        return;
    ++FGeneration;
    FPreviews.insert(Job->Key, Preview.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    emit pictureReady(Job->FileName);
}

void TPreviewService::Refresh(const QString &FileName)
{
    ++FGeneration;
    const auto old = FIdentities.constFind(FileName);
    // Taken from the remembered identity, since the stored pictures are filed under the old size
    // and time. The prefix covers all boxes and pages of the file.
    const QString prefix = old != FIdentities.constEnd() && old->Id.Exists() ? FileKeyPrefix(old->Id) : QString();
    FIdentities.remove(FileName);
    if (!prefix.isEmpty()) {
        QStringList keys;
        for (auto it = FFailed.begin(); it != FFailed.end();)
            it = it.key().startsWith(prefix) ? FFailed.erase(it) : std::next(it);
        for (auto it = FPreviews.begin(); it != FPreviews.end();)
            it = it.key().startsWith(prefix) ? FPreviews.erase(it) : std::next(it);
        // The keys are collected first because CancelJobsOf erases from FJobs, which would
        // invalidate this loop.
        for (const auto &job : std::as_const(FJobs))
            if (job->Key.startsWith(prefix))
                keys << job->Key;
        for (const QString &key : keys)
            CancelJobsOf(key, QSize());
        FCache.RemoveIf([&prefix](const QString &key) { return key.startsWith(prefix); });
    }
    // A file rewritten with the same size and time keeps its key, so the picture on disk could
    // show the old contents.
    FSkipDisk.insert(FileName);
}

void TPreviewService::Rescan()
{
    // Each file is read anew at its next request: an unchanged one gets the same key and finds its
    // pictures again, a changed one gets a new key.
    ++FGeneration;
    FIdentities.clear();
}

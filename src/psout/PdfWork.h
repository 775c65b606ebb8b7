#pragma once
#include "psout/JobWriter.h"
#include "psout/PdfOutput.h"
#include "psout/PsJob.h"
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

class QTemporaryFile;
class TFileReplace;
class TSheet;

// One PDF in the making, in three steps, so that the slow middle one can run
// where no window waits for it: Prepare writes the PostScript job (on the
// caller's thread), Convert runs Ghostscript on it (on any thread), Finish
// puts the PDF in its target's place or reports why not (on the caller's
// thread again). What does not reach the target is removed.
class TPdfWork
{
public:
    TPdfWork();
    ~TPdfWork();
    TPdfWork(const TPdfWork &) = delete;
    TPdfWork &operator=(const TPdfWork &) = delete;

    // The job that write produces, for one page of PageWidth by PageHeight
    // points. False when it is not whole or nothing could be opened (reported).
    bool Prepare(const QString &Target, long long PageWidth, long long PageHeight, const TJobWriter &write,
                 const TJobReporter &report);
    // The sheet's job on the sheet's paper: a target that is also an input is
    // refused before anything is opened; the date is filled in when missing.
    bool PrepareSheet(const QString &Target, const TSheet &sheet, TJobSettings settings,
                      const TJobReporter &report);
    // Ghostscript on the prepared job, up to the PDF time limit. Cancel (may be
    // null) stops it; OnStarted is called on this thread once it runs.
    void Convert(const std::atomic_bool *Cancel = nullptr, const std::function<void()> &OnStarted = {});
    // Where the PDF went; failures are reported, a cancelled run is not.
    TPdfResult Finish(const TJobReporter &report);

private:
    QString FTarget;
    std::unique_ptr<TFileReplace> FPdf; // beside the target, in its place when whole
    std::unique_ptr<QTemporaryFile> FJob;
    long long FWidth = 0, FHeight = 0;
    bool FPrepared = false;
    bool FConverted = false;
    QString FProblem;   // why Ghostscript made no PDF
    QStringList FNotes; // the EPS files that stopped with an error
    TPdfResult FResult;
};

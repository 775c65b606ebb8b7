#pragma once
#include "psout/PdfOutput.h"
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

class QThread;
class TPdfWork;

// The PDF of a sheet made in the background, for a window that must keep
// answering while Ghostscript works (a looping EPS file runs until the PDF
// time limit): the PostScript job is written at once, Ghostscript runs in a
// thread of its own, and the PDF takes its target's place on the caller's
// thread when finished is emitted. Cancel stops Ghostscript; the target
// stays as it was.
class TPdfJob : public QObject
{
    Q_OBJECT
public:
    explicit TPdfJob(QObject *parent = nullptr);
    ~TPdfJob() override; // a running job is cancelled and waited for

    // False when nothing was started (one job at a time; a failure of the
    // PostScript job is reported through report and left in Result()).
    // Otherwise finished follows; report is called on this thread only.
    bool Start(const QString &Target, const TSheet &sheet, const TJobSettings &settings, const TJobReporter &report);
    void Cancel();
    bool Running() const { return FThread != nullptr; }
    const QString &Target() const { return FTarget; }
    const TPdfResult &Result() const { return FResult; }

signals:
    void started();  // Ghostscript runs
    void finished(); // Result() holds the outcome

private:
    void Done();

    std::unique_ptr<TPdfWork> FWork;
    QThread *FThread = nullptr;
    std::atomic_bool FCancel{false};
    TJobReporter FReport;
    QString FTarget;
    TPdfResult FResult;
};

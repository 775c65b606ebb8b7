/*
 * Runs one PDF job at a time, with the conversion on a thread of its own. Start prepares the work
 * and launches the thread, whose end calls Done on this object's thread to finish the work.
 * FThread doubles as the running mark.
 */
#include "psout/PdfJob.h"
#include "psout/PdfWork.h"
#include <QThread>

TPdfJob::TPdfJob(QObject *parent) : QObject(parent) {}

TPdfJob::~TPdfJob()
{
    if (!FThread)
        return;
    FCancel = true;
    FThread->wait();
    delete FThread;
}

bool TPdfJob::Start(const QString &Target, const TSheet &sheet, const TJobSettings &settings,
                    const TJobReporter &report)
{
    if (FThread)
        return false;
    FResult = TPdfResult{};
    FTarget = Target;
    FReport = report;
    FCancel = false;
    FWork = std::make_unique<TPdfWork>();
    if (!FWork->PrepareSheet(Target, sheet, settings, report)) {
        FResult = FWork->Finish(report);
        FWork.reset();
        return false;
    }
    TPdfWork *work = FWork.get();
    FThread = QThread::create([this, work] { work->Convert(&FCancel, [this] { emit started(); }); });
    connect(FThread, &QThread::finished, this, &TPdfJob::Done);
    FThread->start();
    return true;
}

void TPdfJob::Cancel()
{
    if (FThread)
        FCancel = true;
}

void TPdfJob::Done()
{
    // The finished signal comes from the thread itself, so wait for its real end before deleting
    // it.
    FThread->wait();
    delete FThread;
    FThread = nullptr;
    FResult = FWork->Finish(FReport);
    FWork.reset();
    emit finished();
}

#pragma once
#include "psout/PdfJob.h"
#include <QObject>

class QProgressBar;
class QStatusBar;

// The window's side of a PDF made in the background: a busy bar in the status
// bar while the job runs, and Esc, before any other use of the key, cancels it.
class TPdfProgress : public QObject
{
    Q_OBJECT
public:
    explicit TPdfProgress(QStatusBar *bar, QObject *parent = nullptr);

    // As TPdfJob::Start, with the bar shown until Job's finished.
    bool Start(const QString &Target, const TSheet &sheet, const TJobSettings &settings, const TJobReporter &report);

    TPdfJob Job;
    QProgressBar *Bar;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Show(bool on);
};

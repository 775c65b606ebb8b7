#include "app/PdfProgress.h"
#include <QApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QStatusBar>

TPdfProgress::TPdfProgress(QStatusBar *bar, QObject *parent) : QObject(parent), Bar(new QProgressBar(bar))
{
    Bar->setObjectName(QStringLiteral("PdfProgress"));
    Bar->setRange(0, 0); // Ghostscript tells nothing of how far it is
    Bar->setTextVisible(false);
    Bar->setMaximumWidth(100);
    Bar->setToolTip(tr("PDF wird erzeugt (Esc bricht ab)"));
    Bar->hide();
    bar->addPermanentWidget(Bar);
    connect(&Job, &TPdfJob::finished, this, [this] { Show(false); });
}

bool TPdfProgress::Start(const QString &Target, const TSheet &sheet, const TJobSettings &settings,
                         const TJobReporter &report)
{
    if (!Job.Start(Target, sheet, settings, report))
        return false;
    Show(true);
    return true;
}

void TPdfProgress::Show(bool on)
{
    Bar->setVisible(on);
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool TPdfProgress::eventFilter(QObject *watched, QEvent *event)
{
    // Before shortcuts, dialogs and the view: Esc belongs to the running job.
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && Job.Running()) {
        if (event->type() == QEvent::KeyPress)
            Job.Cancel();
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

/*
 * Reads a sheet file on a worker thread while a local event loop keeps the window painting. Run
 * takes the request by value, lends it to the thread and hands it back filled once the thread has
 * ended; the busy bar shows meanwhile.
 */
#include "app/SheetReading.h"
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QThread>
#include <memory>

void ReadSheetFile(TSheetRead &Read)
{
    Read.Problem = LoadCheckedSheet(Read.FileName, Read.Sheet, Read.Context, TTextMeasure());
}

TSheetReading::TSheetReading(QStatusBar *StatusBar, QObject *parent)
    : QObject(parent), Bar(new QProgressBar(StatusBar)), Label(new QLabel(StatusBar))
{
    Bar->setObjectName(QStringLiteral("SheetReadingBar"));
    Bar->setRange(0, 0); // the reader tells nothing of how far it is
    Bar->setTextVisible(false);
    Bar->setMaximumWidth(100);
    Bar->hide();
    Label->hide();
    StatusBar->addPermanentWidget(Label);
    StatusBar->addPermanentWidget(Bar);
}

TSheetRead TSheetReading::Run(TSheetRead Read)
{
    FBusy = true;
    Label->setText(tr("Lade %1 …").arg(QFileInfo(Read.FileName).fileName()));
    Label->show();
    Bar->show();
    // The thread works on Run's own Read by reference, so Read must not be touched until wait()
    // has returned.
    std::unique_ptr<QThread> thread(QThread::create([&Read] { ReadSheetFile(Read); }));
    QEventLoop loop;
    // Connected before start(), so that even a very short reading ends the loop.
    connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
    Bar->hide();
    Label->hide();
    FBusy = false;
    return Read;
}

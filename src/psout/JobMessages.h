#pragma once
#include <QString>

// What the status bar says after a job: where it went.
QString FileWrittenText(bool Pdf, const QString &FileName, qint64 Size);
// The same for a job that was written without some of its boxes (reported before).
QString FileIncompleteText(bool Pdf, const QString &FileName, qint64 Size);
QString PrinterTakenText(const QString &Destination, int JobId); // JobId 0: a device, no job number

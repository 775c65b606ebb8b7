#include "psout/JobMessages.h"
#include <QLocale>

QString FileWrittenText(bool Pdf, const QString &FileName, qint64 Size)
{
    return (Pdf ? QStringLiteral("PDF geschrieben: ") : QStringLiteral("PostScript-Datei geschrieben: ")) + FileName
        + QStringLiteral(" (") + QLocale(QLocale::German).toString(Size) + QStringLiteral(" Bytes)");
}

QString FileIncompleteText(bool Pdf, const QString &FileName, qint64 Size)
{
    return (Pdf ? QStringLiteral("PDF unvollständig geschrieben: ")
                : QStringLiteral("PostScript-Datei unvollständig geschrieben: "))
        + FileName + QStringLiteral(" (") + QLocale(QLocale::German).toString(Size)
        + QStringLiteral(" Bytes, nicht alle EPS-Dateien)");
}

QString PrinterTakenText(const QString &Destination, int JobId)
{
    return QStringLiteral("An Drucker ") + Destination + QStringLiteral(" übergeben")
        + (JobId > 0 ? QStringLiteral(" (Auftrag %1)").arg(JobId) : QString());
}

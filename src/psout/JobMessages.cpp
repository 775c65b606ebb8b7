/*
 * Builds the translated sentences that tell where a job went: for a file its name and size, for a
 * printer its destination and, where there is one, the job number. The two file texts choose
 * between PDF and PostScript wording first and then fill in the same two values, the size through
 * one shared helper.
 */
#include "psout/JobMessages.h"
#include "util/Language.h"
#include <QCoreApplication>
#include <QLocale>

namespace {

// The byte count grouped as the message's language groups it (German 1.234,
// English 1,234), not as the locale of the machine would.
QString ByteCount(qint64 Size)
{
    const bool english = MessageLanguage() == TLanguage::English;
    return QLocale(english ? QStringLiteral("en_US") : QStringLiteral("de_DE")).toString(Size);
}

} // namespace

QString FileWrittenText(bool Pdf, const QString &FileName, qint64 Size)
{
    // Name and size go into one arg call, which replaces both places in a single pass, so a file
    // name that itself contains "%2" stays as it is.
    return (Pdf ? QCoreApplication::translate("JobMessages", "PDF geschrieben: %1 (%2 Bytes)")
                : QCoreApplication::translate("JobMessages", "PostScript-Datei geschrieben: %1 (%2 Bytes)"))
        .arg(FileName, ByteCount(Size));
}

QString FileIncompleteText(bool Pdf, const QString &FileName, qint64 Size)
{
    return (Pdf ? QCoreApplication::translate("JobMessages",
                                              "PDF unvollständig geschrieben: %1 (%2 Bytes, nicht alle EPS-Dateien)")
                : QCoreApplication::translate(
                    "JobMessages", "PostScript-Datei unvollständig geschrieben: %1 (%2 Bytes, nicht alle EPS-Dateien)"))
        .arg(FileName, ByteCount(Size));
}

QString PrinterTakenText(const QString &Destination, int JobId)
{
    return JobId > 0 ? QCoreApplication::translate("JobMessages", "An Drucker %1 übergeben (Auftrag %2)")
                           .arg(Destination, QString::number(JobId))
                     : QCoreApplication::translate("JobMessages", "An Drucker %1 übergeben").arg(Destination);
}

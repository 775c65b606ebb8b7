/*
 * Turns errno values into short German texts, looked up through Qt's translation, and builds the
 * message for a failed write from them. WriteErrorText gets its reason from SystemErrorText.
 * Neither function reads errno itself, so the caller must save the value before another call
 * changes it.
 */
#include "util/SystemErrorText.h"
#include <QCoreApplication>
#include <cerrno>
#include <cstring>

QString SystemErrorText(int ErrorCode)
{
    switch (ErrorCode) {
    case ENOSPC:
        return QCoreApplication::translate("SystemErrorText", "Kein Platz mehr auf dem Datenträger");
    case EDQUOT:
        return QCoreApplication::translate("SystemErrorText", "Speicherkontingent erschöpft");
    case EFBIG:
        return QCoreApplication::translate("SystemErrorText", "Datei zu groß");
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("SystemErrorText", "Keine Berechtigung");
    case EROFS:
        return QCoreApplication::translate("SystemErrorText", "Datenträger nur lesbar");
    case ENOENT:
        return QCoreApplication::translate("SystemErrorText", "Ordner oder Datei nicht vorhanden");
    case ENOTDIR:
        return QCoreApplication::translate("SystemErrorText", "Ein Teil des Pfads ist kein Ordner");
    case EISDIR:
        return QCoreApplication::translate("SystemErrorText", "Ist ein Ordner");
    case EIO:
        return QCoreApplication::translate("SystemErrorText", "Ein-/Ausgabefehler");
    case ENAMETOOLONG:
        return QCoreApplication::translate("SystemErrorText", "Name zu lang");
    case ELOOP:
        return QCoreApplication::translate("SystemErrorText", "Zu viele symbolische Verknüpfungen");
    case EMFILE:
    case ENFILE:
        return QCoreApplication::translate("SystemErrorText", "Zu viele offene Dateien");
    case ECONNREFUSED:
        return QCoreApplication::translate("SystemErrorText", "Verbindung abgewiesen");
    case ETIMEDOUT:
        return QCoreApplication::translate("SystemErrorText", "Zeit abgelaufen");
    case EBUSY:
        return QCoreApplication::translate("SystemErrorText", "Gerät belegt");
    // The rest in the system's own words (the locale's language).
    default:
        // strerror answers in the locale's encoding, hence fromLocal8Bit, which also copies the
        // text out of the C library's buffer.
        return QString::fromLocal8Bit(std::strerror(ErrorCode));
    }
}

QString WriteErrorText(const QString &Name, int ErrorCode)
{
    // 0 is kept from SystemErrorText: it has no case there, and strerror would add its text for
    // "no error" as the reason.
    if (ErrorCode == 0)
        return QCoreApplication::translate("SystemErrorText", "Fehler beim Schreiben von %1").arg(Name);
    // Both values go into one arg call, so a "%2" inside the file name is not itself replaced by
    // the reason.
    return QCoreApplication::translate("SystemErrorText", "Fehler beim Schreiben von %1: %2")
        .arg(Name, SystemErrorText(ErrorCode));
}

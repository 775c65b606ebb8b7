#include "util/SystemErrorText.h"
#include <cerrno>
#include <cstring>

QString SystemErrorText(int ErrorCode)
{
    switch (ErrorCode) {
    case ENOSPC:
        return QStringLiteral("Kein Platz mehr auf dem Datenträger");
    case EDQUOT:
        return QStringLiteral("Speicherkontingent erschöpft");
    case EFBIG:
        return QStringLiteral("Datei zu groß");
    case EACCES:
    case EPERM:
        return QStringLiteral("Keine Berechtigung");
    case EROFS:
        return QStringLiteral("Datenträger nur lesbar");
    case ENOENT:
        return QStringLiteral("Ordner oder Datei nicht vorhanden");
    case ENOTDIR:
        return QStringLiteral("Ein Teil des Pfads ist kein Ordner");
    case EISDIR:
        return QStringLiteral("Ist ein Ordner");
    case EIO:
        return QStringLiteral("Ein-/Ausgabefehler");
    case ENAMETOOLONG:
        return QStringLiteral("Name zu lang");
    case ELOOP:
        return QStringLiteral("Zu viele symbolische Verknüpfungen");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Zu viele offene Dateien");
    default:
        return QString::fromLocal8Bit(std::strerror(ErrorCode));
    }
}

QString WriteErrorText(const QString &Name, int ErrorCode)
{
    QString text = QStringLiteral("Fehler beim Schreiben von ") + Name;
    if (ErrorCode != 0)
        text += QStringLiteral(": ") + SystemErrorText(ErrorCode);
    return text;
}

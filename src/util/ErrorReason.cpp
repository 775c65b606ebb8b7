/*
 * Turns an errno value into a short German reason through a fixed switch, with the C library's
 * text for the codes not listed.
 */
#include "util/ErrorReason.h"
#include <cerrno>
#include <cstring>

QString ErrorReason(int errorCode)
{
    switch (errorCode) {
    case ENOENT:
        return QStringLiteral("Datei nicht vorhanden");
    case EACCES:
    case EPERM:
        return QStringLiteral("keine Leseberechtigung");
    case EISDIR:
        return QStringLiteral("ist ein Ordner");
    case ELOOP:
        return QStringLiteral("zu viele symbolische Verknüpfungen (Schleife)");
    case ENOTDIR:
        return QStringLiteral("ein Teil des Pfades ist kein Ordner");
    case ENAMETOOLONG:
        return QStringLiteral("Name zu lang");
    case EIO:
        return QStringLiteral("Ein-/Ausgabefehler");
    case ENOSPC:
        return QStringLiteral("kein Platz mehr auf dem Datenträger");
    // EMFILE is the limit of the process, ENFILE that of the whole system; both give the same
    // text.
    case EMFILE:
    case ENFILE:
        return QStringLiteral("zu viele offene Dateien");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("Gerät nicht vorhanden");
    case ESTALE:
        return QStringLiteral("Netzlaufwerk nicht mehr erreichbar");
    default:
        // strerror returns bytes in the locale's encoding, hence the local 8-bit decoding, which
        // also copies them out of its buffer.
        return QString::fromLocal8Bit(std::strerror(errorCode));
    }
}

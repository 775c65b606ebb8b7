#include "psout/EpsErrorNotes.h"
#include "psout/EpsWrapper.h"
#include <QCoreApplication>

QStringList EpsErrorNotes(const QByteArray &output)
{
    QStringList notes;
    const QByteArray start = EpsErrorNoteStart;
    for (qsizetype at = output.indexOf(start); at >= 0; at = output.indexOf(start, at + 1)) {
        const qsizetype end = output.indexOf(" ]%%", at);
        const qsizetype line = output.indexOf('\n', at);
        if (end < 0 || (line >= 0 && line < end))
            continue;
        // The job's note is German whatever language the program speaks; the
        // name and the error (a PostScript name, no ": " in it) are told anew.
        const qsizetype from = at + start.size();
        const qsizetype colon = output.lastIndexOf(": ", end);
        // The name is the job's own, in Windows-1252.
        if (colon < from) { // not the wrapper's form: the note as it came
            notes << QString::fromLatin1(output.mid(at + 4, end - at - 4));
            continue;
        }
        const QString name = QString::fromLatin1(output.mid(from, colon - from));
        const QString error = QString::fromLatin1(output.mid(colon + 2, end - colon - 2));
        notes << QCoreApplication::translate("EpsErrorNotes", "Fehler in EPS-Datei %1: %2").arg(name, error);
    }
    return notes;
}

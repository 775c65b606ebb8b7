#include "psout/EpsErrorNotes.h"
#include "psout/EpsWrapper.h"

QStringList EpsErrorNotes(const QByteArray &output)
{
    QStringList notes;
    const QByteArray start = EpsErrorNoteStart;
    for (qsizetype at = output.indexOf(start); at >= 0; at = output.indexOf(start, at + 1)) {
        const qsizetype end = output.indexOf(" ]%%", at);
        const qsizetype line = output.indexOf('\n', at);
        if (end < 0 || (line >= 0 && line < end))
            continue;
        // The name is the job's own, in Windows-1252.
        notes << QString::fromLatin1(output.mid(at + 4, end - at - 4));
    }
    return notes;
}

/*
 * Swaps a finished file into place with two renames, undoing the first if the second fails.
 */
#include "streams/FileReplace.h"
#include <QFile>
#include <cstdio>
#include <unistd.h>

bool ReplaceFile(const QString &Written, const QString &Target)
{
    const QByteArray from = QFile::encodeName(Written), to = QFile::encodeName(Target);
    // Beside the written file, whose name is unique already.
    const QByteArray aside = from + ".alt";
    // Also false when the old file could not be moved; the next rename then goes straight over it.
    const bool movedAside = ::access(to.constData(), F_OK) == 0 && ::rename(to.constData(), aside.constData()) == 0;
    if (::rename(from.constData(), to.constData()) != 0) {
        if (movedAside)
            ::rename(aside.constData(), to.constData());
        return false;
    }
    if (movedAside)
        ::unlink(aside.constData());
    return true;
}

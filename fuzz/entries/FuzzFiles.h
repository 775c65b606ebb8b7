#pragma once
// Files for the checks: the readers under test open files by name.

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>

// A path in this process's own scratch folder (in memory where the system has one).
QString FuzzPath(const char *name);

// Writes the bytes to FuzzPath(name) and returns the path.
QString FuzzFile(const char *name, const uint8_t *data, size_t size);
QString FuzzFile(const char *name, const QByteArray &bytes);

QByteArray FuzzRead(const QString &path);

// The lines of data under the line reader's rules, worked out byte by byte:
// a line ends at CR, LF, FF, NUL or the end; LFs right after a CR ending are
// skipped; control bytes other than TAB are dropped. The last entry is the
// text after the last line end (often empty).
QList<QByteArray> ModelLines(const QByteArray &data);

// What the line copy makes of data: every line that keeps a byte, with CR LF.
QByteArray ModelCopy(const QByteArray &data);

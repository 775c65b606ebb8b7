#pragma once
// The running children of this process with the given command name (and, when
// given, this argument among theirs), read from /proc: whether a helper program
// outlived the job that started it.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <unistd.h>

inline int ChildProcesses(const QByteArray &Name, const QByteArray &Argument = QByteArray())
{
    int count = 0;
    const QByteArray self = QByteArray::number(::getpid());
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray stat = f.readAll();
        const qsizetype open = stat.indexOf('('), close = stat.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        // After the name: state, parent id, ...
        const QList<QByteArray> rest = stat.mid(close + 2).split(' ');
        if (stat.mid(open + 1, close - open - 1) != Name || rest.value(1) != self || rest.value(0) == "Z")
            continue;
        QFile cmdline(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
        if (Argument.isEmpty() || (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().split('\0').contains(Argument)))
            ++count;
    }
    return count;
}

#pragma once
// The programs a test starts (montavo, montavo-print) speak German, the language
// the tests' expected texts are written in: under the suite's C locale they would
// choose English. Their own choice, "--lang de", needs no locale installed.
#include <QStringList>

inline QStringList InGerman(QStringList Args)
{
    Args.prepend(QStringLiteral("de"));
    Args.prepend(QStringLiteral("--lang"));
    return Args;
}

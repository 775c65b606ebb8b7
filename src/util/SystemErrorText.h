#pragma once
#include <QString>

// The reason a system call gave (an errno value) in the program's words, for
// messages such as "Fehler beim Schreiben von NAME: REASON".
QString SystemErrorText(int ErrorCode);

// "Fehler beim Schreiben von NAME: REASON"; without the reason when none is
// known (ErrorCode 0).
QString WriteErrorText(const QString &Name, int ErrorCode);

#pragma once
#include <QChar>
#include <QString>

// Windows-1252, the single-byte code page of the job's texts.

// The code page's byte for C, or -1 when the code page has no such character
// (also for the five unassigned positions 0x81, 0x8D, 0x8F, 0x90, 0x9D).
int Cp1252Byte(QChar C);
inline bool FitsCp1252(QChar C) { return Cp1252Byte(C) >= 0; }
// Every character of S has a byte in the code page.
bool FitsCp1252(const QString &S);
// S without the characters the code page cannot hold (a pair of surrogates
// goes as one character).
QString Cp1252Only(const QString &S);

#pragma once
// Failure output shows a QString as its text, not as a dump of its bytes. Every test
// file sees this (the test main's target includes it first).
#include <QString>
#include <ostream>

inline void PrintTo(const QString &S, std::ostream *Out)
{
    *Out << '"' << S.toStdString() << '"';
}

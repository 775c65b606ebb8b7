#pragma once
#include <QByteArray>
#include <QStringList>

// The notes a job's wrapper printed for EPS files that stopped with an error,
// from what the interpreter wrote, as messages for the user:
// "Fehler in EPS-Datei NAME: ERROR".
QStringList EpsErrorNotes(const QByteArray &output);

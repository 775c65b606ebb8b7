#pragma once
// Ghostscript run confined on one file: the process confinement of RunConfined
// and Ghostscript's own. Every start of Ghostscript goes through here.
//
// Ghostscript's part: -dSAFER (no file operator may touch a file outside its
// permission lists, no %pipe%), -dBATCH -dNOPAUSE, and the input to read and the
// output to write as the only files named in those lists. Ghostscript 10 keeps its
// own resources and "the temporary folder" in the lists as well: the temporary
// folder is the run's private, empty one.

#include <QString>
#include <QStringList>

#include "util/ConfinedProcess.h"

// The request for Ghostscript (Program: "gs" or a path) with Args after the
// safety options; Input and Output absolute (Output empty when it writes to
// standard output). Messages name it "Ghostscript".
TConfinedRequest GhostscriptRequest(const QString &Program, const QStringList &Args, const QString &Input,
                                    const QString &Output, const TConfinedLimits &Limits);

// The options that open Ghostscript's permission lists to Input (reading) and
// Output (writing) and to nothing else. A name that Ghostscript would read as
// more than one entry or as a pattern (':', '*', '?', '\') gets no entry: a file
// named on the command line is read without one.
QStringList GhostscriptPermitArgs(const QString &Input, const QString &Output);

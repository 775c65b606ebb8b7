#pragma once
#include "psout/EpsBoxWriter.h"
#include "psout/JobWriter.h"
#include "psout/PortTargets.h"
#include <QString>

struct TPortJobResult
{
    bool Sent = false; // the printer (CUPS or the device) has the whole job
    QString NoPrinter; // "Kein Drucker für LPTn eingerichtet ..." when there was none to send to
    QString Where;     // where it went, for the status bar
};

// Sends the job that write produces to what the port PortName stands for: its
// CUPS queue, the CUPS default destination, or its device. Failures of a
// printer that exists are reported through report; a missing one is
// described in NoPrinter, with the way to choose one.
TPortJobResult SendToPort(const TPortTarget &Port, const QString &PortName, const TJobWriter &write,
                          const TJobReporter &report);

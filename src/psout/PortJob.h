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
    TJobResult Job;    // what the writer wrote
};

// Sends the job that write produces to what the port PortName stands for: its
// CUPS queue, the CUPS default destination, or its device; CUPS shows the job
// as PortName. The one way to a printer, for window and batch printer. Failures
// of a printer that exists are reported through report; a missing one is
// described in NoPrinter, with the way to choose one (HowToChoose, or the
// window's menu when that is empty).
TPortJobResult SendToPort(const TPortTarget &Port, const QString &PortName, const TJobWriter &write,
                          const TJobReporter &report, const QString &HowToChoose = QString());

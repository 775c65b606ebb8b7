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
// as Title (the sheet's name). The one way to a printer, for window and batch
// printer. Failures of a printer that exists are reported through report; a
// missing one is described in NoPrinter, with the way to choose one
// (HowToChoose, or the window's menu when that is empty).
TPortJobResult SendToPort(const TPortTarget &Port, const QString &PortName, const QString &Title,
                          const TJobWriter &write, const TJobReporter &report,
                          const QString &HowToChoose = QString());

// The port as the print dialog names it, with what it stands for: "LPT1 (Büro)",
// "LPT1 (/dev/usb/lp0)", "LPT1 (Standarddrucker Büro)", "LPT1 (nicht belegt)".
// Asks the CUPS server for the default destination when the port goes there.
QString PortCaption(const TPortTarget &Port, const QString &PortName);

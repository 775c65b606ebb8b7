/*
 * Resolves a port setting into a destination and runs the job writer against it. An unassigned
 * port ends before the writer is called; a device gets the writer's bytes through a stream opened
 * here; the rest goes to SubmitCupsJob, which is handed the writer. NoPrinter is filled when no
 * destination was found, Where only once Sent is true. PortCaption turns the same kinds of target
 * into display text.
 */
#include "psout/PortJob.h"
#include "psout/CupsDestinations.h"
#include "psout/CupsJob.h"
#include "psout/JobMessages.h"
#include "streams/ExtStreams.h"
#include <QCoreApplication>

TPortJobResult SendToPort(const TPortTarget &Port, const QString &PortName, const QString &Title,
                          const TJobWriter &write, const TJobReporter &report, const QString &HowToChoose)
{
    TPortJobResult result;
    if (Port.Kind == TPortTarget::ptNone) {
        result.NoPrinter = NoPrinterMessage(
            PortName, QCoreApplication::translate("PortJob", "der Anschluss ist nicht belegt"), HowToChoose);
        return result;
    }
    if (Port.Kind == TPortTarget::ptDevice) {
        QString why;
        std::unique_ptr<TWriteFileStream> out = OpenDevice(Port.Device, why);
        if (!out) {
            result.NoPrinter = NoPrinterMessage(PortName, why, HowToChoose);
            return result;
        }
        result.Job = write(*out);
        // Whole() ignores MissingEps, so a job with a picture left out still counts as sent.
        result.Sent = result.Job.Whole();
        if (result.Sent)
            result.Where = PrinterTakenText(Port.Device, 0);
        return result;
    }
    // Besides ptQueue only ptDefault gets here; it leaves the name empty, which also selects the
    // message about the missing default printer below.
    const QString queue = Port.Kind == TPortTarget::ptQueue ? Port.Queue : QString();
    const TCupsJobResult sent = SubmitCupsJob(queue, Title, write, report);
    if (sent.NoDestination) {
        result.NoPrinter = NoPrinterMessage(
            PortName,
            queue.isEmpty() ? QCoreApplication::translate("PortJob", "es gibt keinen Standarddrucker")
                            : QCoreApplication::translate("PortJob", "den Drucker %1 gibt es nicht").arg(queue),
            HowToChoose);
        return result;
    }
    // Sent follows CUPS's acceptance, while the writer's own result is kept beside it in Job.
    result.Job = sent.Job;
    result.Sent = sent.Accepted;
    if (result.Sent)
        result.Where = PrinterTakenText(sent.Destination, sent.JobId);
    return result;
}

QString PortCaption(const TPortTarget &Port, const QString &PortName)
{
    switch (Port.Kind) {
    case TPortTarget::ptQueue:
        return PortName + QStringLiteral(" (") + Port.Queue + QLatin1Char(')');
    case TPortTarget::ptDevice:
        return PortName + QStringLiteral(" (") + Port.Device + QLatin1Char(')');
    case TPortTarget::ptNone:
        return QCoreApplication::translate("PortJob", "%1 (nicht belegt)").arg(PortName);
    case TPortTarget::ptDefault:
        break;
    }
    // Only ptDefault leaves the switch by break, so the other captions need no query of CUPS.
    const QString queue = CupsDefaultDestination();
    return queue.isEmpty() ? QCoreApplication::translate("PortJob", "%1 (Standarddrucker)").arg(PortName)
                           : QCoreApplication::translate("PortJob", "%1 (Standarddrucker %2)").arg(PortName, queue);
}

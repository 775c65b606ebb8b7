#pragma once
#include <QString>
#include <memory>

class TIniFile;
class TWriteFileStream;

// Where a printer port LPT1 ... LPT4 sends its jobs, from the settings
// section "Ports": "LPTn" = a CUPS queue, or a device path beginning with "/";
// an empty value leaves the port unassigned; no entry at all means the CUPS
// default destination.
struct TPortTarget
{
    enum TKind { ptDefault, ptQueue, ptDevice, ptNone };
    TKind Kind = ptDefault;
    QString Queue;
    QString Device;
};

extern const char *const PortsSection;

TPortTarget ReadPortTarget(const TIniFile &ini, int PrtNr);
void WritePortTarget(TIniFile &ini, int PrtNr, const TPortTarget &target);

// Opens Device for a job: only an existing character device or FIFO (with a
// reader) is written to, nothing is ever created. Null, and the reason in
// Why, when it cannot take the job.
std::unique_ptr<TWriteFileStream> OpenDevice(const QString &Device, QString &Why);

// "Kein Drucker für LPTn eingerichtet", why, and how to choose one: HowToChoose,
// or where the window's menu does it when that is empty.
QString NoPrinterMessage(const QString &PortName, const QString &Why, const QString &HowToChoose = QString());

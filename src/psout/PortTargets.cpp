/*
 * Translates between the settings entry of a printer port and a TPortTarget, opens device targets
 * for writing, and words the message for a port without a printer. The kind is not stored by
 * itself: ReadPortTarget infers it from the value's form, so what WritePortTarget stores has to
 * read back as the same kind. OpenDevice hands back either a stream or null with the reason in
 * Why, which fits NoPrinterMessage's parameter of that name.
 */
#include "psout/PortTargets.h"
#include "psout/OutputNames.h"
#include "streams/ExtStreams.h"
#include "util/IniFile.h"
#include "util/SystemErrorText.h"
#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const char *const PortsSection = "Ports";

TPortTarget ReadPortTarget(const TIniFile &ini, int PrtNr)
{
    const QString section = QString::fromLatin1(PortsSection);
    const QString key = PrinterPortName(PrtNr);
    TPortTarget port;
    // Returning the untouched default keeps a missing entry (ptDefault) apart from an empty one
    // (ptNone).
    if (!ini.ValueExists(section, key))
        return port;
    // Trimming comes first, so a value of blanks counts as empty and " /dev/lp0" still as a
    // device.
    const QString value = ini.ReadString(section, key, QString()).trimmed();
    if (value.isEmpty()) {
        port.Kind = TPortTarget::ptNone;
    } else if (value.startsWith(QLatin1Char('/'))) {
        port.Kind = TPortTarget::ptDevice;
        port.Device = value;
    } else {
        port.Kind = TPortTarget::ptQueue;
        port.Queue = value;
    }
    return port;
}

void WritePortTarget(TIniFile &ini, int PrtNr, const TPortTarget &target)
{
    const QString section = QString::fromLatin1(PortsSection);
    const QString key = PrinterPortName(PrtNr);
    switch (target.Kind) {
    case TPortTarget::ptDefault:
        // Writing an empty value instead would read back as ptNone.
        ini.DeleteKey(section, key);
        break;
    case TPortTarget::ptQueue:
        ini.WriteString(section, key, target.Queue);
        break;
    case TPortTarget::ptDevice:
        ini.WriteString(section, key, target.Device);
        break;
    case TPortTarget::ptNone:
        ini.WriteString(section, key, QString());
        break;
    }
}

std::unique_ptr<TWriteFileStream> OpenDevice(const QString &Device, QString &Why)
{
    // No O_CREAT: a missing device must not turn into a regular file. Without
    // O_NONBLOCK a FIFO nobody reads would hang the program here.
    const int fd = ::open(QFile::encodeName(Device).constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, since building the message may make calls that change errno.
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR)
            Why = QCoreApplication::translate("PortTargets", "das Gerät %1 gibt es nicht").arg(Device);
        else if (err == ENXIO)
            Why = QCoreApplication::translate("PortTargets", "am Gerät %1 liest niemand").arg(Device);
        else if (err == EISDIR)
            Why = QCoreApplication::translate("PortTargets", "%1 ist kein Gerät").arg(Device);
        else
            Why = QCoreApplication::translate("PortTargets", "%1 lässt sich nicht öffnen (%2)")
                      .arg(Device, SystemErrorText(err));
        return nullptr;
    }
    struct stat st;
    // Checking the opened descriptor rather than the path ties the test to the very object that
    // would be written. A regular file is refused here with its content untouched, as the open did
    // not truncate it.
    if (::fstat(fd, &st) != 0 || (!S_ISCHR(st.st_mode) && !S_ISFIFO(st.st_mode))) {
        ::close(fd);
        Why = QCoreApplication::translate("PortTargets", "%1 ist kein Gerät").arg(Device);
        return nullptr;
    }
    // The job itself is written blocking, as to any printer.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::unique_ptr<TWriteFileStream> out;
    // Catching EStreamError leaves out null and still reaches the close below, so fd is released
    // on both ways.
    try {
        out = TWriteFileStream::FromHandle(fd, Device, 65536);
    } catch (const EStreamError &) {
        Why = QCoreApplication::translate("PortTargets", "%1 lässt sich nicht öffnen").arg(Device);
    }
    ::close(fd); // the stream holds its own copy
    return out;
}

QString NoPrinterMessage(const QString &PortName, const QString &Why, const QString &HowToChoose)
{
    const QString none = Why.isEmpty()
        ? QCoreApplication::translate("PortTargets", "Kein Drucker für %1 eingerichtet.").arg(PortName)
        : QCoreApplication::translate("PortTargets", "Kein Drucker für %1 eingerichtet: %2.").arg(PortName, Why);
    return none + QLatin1Char('\n')
        + (HowToChoose.isEmpty()
               ? QCoreApplication::translate("PortTargets",
                                             "Einen Drucker wählen Sie unter Einstellungen → Drucker → Zuordnung ..")
               : HowToChoose);
}

#include "psout/PortTargets.h"
#include "psout/OutputNames.h"
#include "streams/ExtStreams.h"
#include "util/IniFile.h"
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
    if (!ini.ValueExists(section, key))
        return port;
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
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR)
            Why = QStringLiteral("das Gerät ") + Device + QStringLiteral(" gibt es nicht");
        else if (err == ENXIO)
            Why = QStringLiteral("am Gerät ") + Device + QStringLiteral(" liest niemand");
        else if (err == EISDIR)
            Why = Device + QStringLiteral(" ist kein Gerät");
        else
            Why = Device + QStringLiteral(" lässt sich nicht öffnen (") + QString::fromLocal8Bit(std::strerror(err))
                + QLatin1Char(')');
        return nullptr;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || (!S_ISCHR(st.st_mode) && !S_ISFIFO(st.st_mode))) {
        ::close(fd);
        Why = Device + QStringLiteral(" ist kein Gerät");
        return nullptr;
    }
    // The job itself is written blocking, as to any printer.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::unique_ptr<TWriteFileStream> out;
    try {
        out = TWriteFileStream::FromHandle(fd, Device, 65536);
    } catch (const EStreamError &) {
        Why = Device + QStringLiteral(" lässt sich nicht öffnen");
    }
    ::close(fd); // the stream holds its own copy
    return out;
}

QString NoPrinterMessage(const QString &PortName, const QString &Why, const QString &HowToChoose)
{
    return QStringLiteral("Kein Drucker für ") + PortName + QStringLiteral(" eingerichtet")
        + (Why.isEmpty() ? QString() : QStringLiteral(": ") + Why) + QStringLiteral(".\n")
        + (HowToChoose.isEmpty() ? QStringLiteral("Einen Drucker wählen Sie unter Einstellungen → Drucker → Zuordnung ..")
                                 : HowToChoose);
}

#include "psout/CupsDestinations.h"
#include "psout/CupsConnection.h"
#include <cups/cups.h>

QList<TCupsDestination> CupsDestinations()
{
    UseServerOfEnvironment();
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QList<TCupsDestination> list;
    for (int i = 0; i < count; ++i) {
        const cups_dest_t &d = dests[i];
        if (d.instance)
            continue; // instances are option sets of a queue, not queues
        TCupsDestination dest;
        dest.Name = QString::fromUtf8(d.name);
        dest.Info = QString::fromUtf8(cupsGetOption("printer-info", d.num_options, d.options));
        dest.IsDefault = d.is_default != 0;
        list << dest;
    }
    cupsFreeDests(count, dests);
    return list;
}

QString CupsDefaultDestination()
{
    UseServerOfEnvironment();
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!dest)
        return {};
    const QString name = QString::fromUtf8(dest->name);
    cupsFreeDests(1, dest);
    return name;
}

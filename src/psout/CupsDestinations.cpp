/*
 * Asks the CUPS server for its print queues or for its default one. Each function opens a
 * connection of its own, leaves early when that gave no handle, and copies the names into QStrings
 * before the libcups array is freed.
 */
#include "psout/CupsDestinations.h"
#include "psout/CupsConnection.h"

QList<TCupsDestination> CupsDestinations(QString *Problem)
{
    const TCupsConnection cups;
    QList<TCupsDestination> list;
    if (Problem)
        *Problem = cups.Problem();
    if (!cups.Http())
        return list;
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(cups.Http(), &dests);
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
    // Asked again because the server can be lost during cupsGetDests2, after the first answer was
    // empty.
    if (Problem)
        *Problem = cups.Problem();
    return list;
}

QString CupsDefaultDestination(QString *Problem)
{
    const TCupsConnection cups;
    if (Problem)
        *Problem = cups.Problem();
    if (!cups.Http())
        return {};
    // With a null name libcups looks up the default destination.
    cups_dest_t *dest = cupsGetNamedDest(cups.Http(), nullptr, nullptr);
    if (Problem)
        *Problem = cups.Problem();
    if (!dest)
        return {};
    const QString name = QString::fromUtf8(dest->name);
    cupsFreeDests(1, dest);
    return name;
}

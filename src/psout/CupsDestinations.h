#pragma once
#include <QList>
#include <QString>

// A print queue of the CUPS server the environment names (CUPS_SERVER, the
// client configuration, else the local server).
struct TCupsDestination
{
    QString Name;
    QString Info; // the description the administrator gave, may be empty
    bool IsDefault = false;
};

// Every destination of the server; empty when there is no server or no queue.
// Problem (when given) says "CUPS-Server nicht erreichbar: REASON" when the
// server could not be asked, else it is emptied.
QList<TCupsDestination> CupsDestinations(QString *Problem = nullptr);

// The default destination, or empty when none is set up or the server could
// not be asked (Problem as above).
QString CupsDefaultDestination(QString *Problem = nullptr);

#pragma once
#include "psout/EpsBoxWriter.h"
#include "psout/JobWriter.h"
#include <QString>

struct TCupsJobResult
{
    bool NoDestination = false; // no such queue (or no default): nothing was sent
    bool Accepted = false;      // CUPS took the whole job
    QString Destination;        // the queue the job went to
    int JobId = 0;
    TJobResult Job;
};

// Sends the job that write produces to the CUPS queue Destination (empty: the
// default destination) as application/postscript, streamed, no file between.
// A job that is not whole is cancelled. Failures of the server are reported
// through report, a server that cannot be reached or stops answering as
// "CUPS-Server nicht erreichbar: REASON"; a missing destination is left to
// the caller, who knows how to set one.
TCupsJobResult SubmitCupsJob(const QString &Destination, const QString &Title, const TJobWriter &write,
                             const TJobReporter &report);

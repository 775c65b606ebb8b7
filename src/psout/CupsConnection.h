#pragma once
#include <QString>
#include <cups/cups.h>

// How long the server may leave a request unanswered before it counts as
// unreachable: a server that accepts and never answers must not hold the
// program (libcups's own wait is a minute, and it retries).
constexpr int CupsAnswerLimitMs = 8000;

// A connection of our own to the CUPS server the environment names
// (CUPS_SERVER, the client configuration, else the local server), asked once
// that it answers. Every wait on it gives up after CupsAnswerLimitMs.
class TCupsConnection
{
public:
    TCupsConnection();
    ~TCupsConnection();
    TCupsConnection(const TCupsConnection &) = delete;
    TCupsConnection &operator=(const TCupsConnection &) = delete;

    // Null when the server could not be reached.
    http_t *Http() const { return FHttp; }
    // "CUPS-Server nicht erreichbar: REASON" when the server could not be
    // reached, or stopped answering since; empty while it answers.
    QString Problem() const;
    // After a failed call: true when the server was lost rather than refusing.
    bool Lost() const;

private:
    static int GiveUp(http_t *http, void *self);

    http_t *FHttp = nullptr;
    QString FServer; // as the messages name it
    QString FReason; // why it could not be reached
    bool FTimedOut = false;
};

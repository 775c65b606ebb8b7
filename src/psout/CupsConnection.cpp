/*
 * Opens a connection to the CUPS server that the client library names and tests it with one
 * request. The constructor does all of this and leaves either an open FHttp or a null one with the
 * cause in FReason. A timeout in that request or a later one reaches GiveUp, which sets FTimedOut.
 * Lost and Problem judge the connection from this state, so they are worth asking again after each
 * request.
 */
#include "psout/CupsConnection.h"
#include "util/SystemErrorText.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// libcups says "Host is down" for every failed connect; the system's own
// answer to a connect says what is wrong (no socket, refused, no such host).
QString ConnectFailure(const QByteArray &server, int port)
{
    int err = 0;
    if (server.startsWith('/')) {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // The path needs room for its closing zero, which the cleared addr supplies: with a
        // sun_path of 108 bytes, 107 fit and 108 are refused.
        if (size_t(server.size()) >= sizeof addr.sun_path)
            return SystemErrorText(ENAMETOOLONG);
        std::memcpy(addr.sun_path, server.constData(), size_t(server.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return SystemErrorText(errno);
        // errno is taken before close, which may overwrite it.
        err = ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0 ? 0 : errno;
        ::close(fd);
    } else {
        addrinfo hints{};
        hints.ai_socktype = SOCK_STREAM;
        addrinfo *list = nullptr;
        const int gai = ::getaddrinfo(server.constData(), QByteArray::number(port).constData(), &hints, &list);
        if (gai != 0)
            return QString::fromLocal8Bit(::gai_strerror(gai));
        // Stands if no address yields a socket; otherwise the last address tried decides.
        err = ECONNREFUSED;
        for (addrinfo *a = list; a; a = a->ai_next) {
            // Non-blocking, so that poll can bound the wait: three silent addresses cost about 6
            // seconds, not the system's far longer connect timeout.
            const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
            if (fd < 0)
                continue;
            err = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0 ? 0 : errno;
            if (err == EINPROGRESS) {
                pollfd p{fd, POLLOUT, 0};
                socklen_t len = sizeof err;
                // poll also returns 1 for a refused connect; SO_ERROR then puts the real outcome
                // into err, 0 meaning connected.
                err = ::poll(&p, 1, 2000) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 ? err
                                                                                                        : ETIMEDOUT;
            }
            ::close(fd);
            if (err == 0)
                break;
        }
        ::freeaddrinfo(list);
    }
    // With err 0 the plain connect worked this time, so only the library's own text is left to
    // explain the failure.
    return err ? SystemErrorText(err) : QString::fromUtf8(cupsLastErrorString());
}

QString NoAnswer()
{
    return QCoreApplication::translate("TCupsConnection", "keine Antwort nach %1 Sekunden").arg(CupsAnswerLimitMs / 1000);
}

} // namespace

TCupsConnection::TCupsConnection()
{
    // The client library keeps the server it first talked to; taking it from
    // the environment again lets a changed CUPS_SERVER count.
    cupsSetServer(nullptr);
    const QByteArray server = cupsServer();
    if (server.isEmpty()) { // no client library: nothing of it to ask why
        FReason = QCoreApplication::translate("TCupsConnection", "CUPS ist nicht installiert");
        return;
    }
    const int port = ippPort();
    FServer = QString::fromUtf8(server);
    if (!server.startsWith('/'))
        FServer += QLatin1Char(':') + QString::number(port);

    QElapsedTimer clock;
    clock.start();
    FHttp = httpConnect2(server.constData(), port, nullptr, AF_UNSPEC, cupsEncryption(), 1, CupsAnswerLimitMs,
                         nullptr);
    if (!FHttp) {
        // httpConnect2 returns null for a timeout and a refusal alike; the elapsed time tells them
        // apart, and only the quick failure is tried again for its cause.
        FReason = clock.hasExpired(CupsAnswerLimitMs) ? NoAnswer() : ConnectFailure(server, port);
        return;
    }
    // The library keeps this pointer for GiveUp, so the object must stay at its address while
    // FHttp is open.
    httpSetTimeout(FHttp, CupsAnswerLimitMs / 1000.0, &TCupsConnection::GiveUp, this);

    // Any answer will do (no default destination is one): the server is there.
    ipp_t *request = ippNewRequest(IPP_OP_CUPS_GET_DEFAULT);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    // cupsDoRequest frees the request itself; only the answer is left to delete.
    ipp_t *answer = cupsDoRequest(FHttp, request, "/");
    if (!answer) {
        FReason = FTimedOut ? NoAnswer() : QString::fromUtf8(cupsLastErrorString());
        httpClose(FHttp);
        FHttp = nullptr;
        return;
    }
    ippDelete(answer);
}

TCupsConnection::~TCupsConnection()
{
    if (FHttp)
        httpClose(FHttp);
}

int TCupsConnection::GiveUp(http_t *, void *self)
{
    static_cast<TCupsConnection *>(self)->FTimedOut = true;
    // 0 makes the library abandon the request instead of waiting another period.
    return 0;
}

bool TCupsConnection::Lost() const
{
    // cupsLastError belongs to the thread's latest CUPS call, not to this connection, so ask
    // before making another.
    return !FHttp || FTimedOut || cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
}

QString TCupsConnection::Problem() const
{
    if (FHttp && !FTimedOut)
        return QString();
    // After a timeout in a later request FReason is still empty, hence the separate text.
    const QString reason = FTimedOut ? NoAnswer() : FReason;
    return FServer.isEmpty()
        ? QCoreApplication::translate("TCupsConnection", "CUPS-Server nicht erreichbar: %1").arg(reason)
        : QCoreApplication::translate("TCupsConnection", "CUPS-Server nicht erreichbar: %1: %2").arg(FServer, reason);
}

#pragma once
// The end of a process that is not our child (a grandchild): waited for through a
// pidfd, so that a test waits for the event itself, never sleeps and looks.
#include <cerrno>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDeadlineTimer>

class TProcessEnd
{
public:
    // Opened while the process runs, so that a reused id can never be mistaken for it.
    explicit TProcessEnd(qint64 pid) : FFd(static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0))) {}
    ~TProcessEnd()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TProcessEnd(const TProcessEnd &) = delete;
    TProcessEnd &operator=(const TProcessEnd &) = delete;

    bool Valid() const { return FFd >= 0; }
    // True once the process has ended, waiting at most Ms milliseconds for it.
    bool Ended(int Ms) const
    {
        const QDeadlineTimer deadline(Ms);
        for (;;) {
            pollfd p{FFd, POLLIN, 0};
            const int n = ::poll(&p, 1, static_cast<int>(deadline.remainingTime()));
            if (n > 0)
                return true;
            if (n == 0 || errno != EINTR)
                return false;
        }
    }

private:
    int FFd;
};

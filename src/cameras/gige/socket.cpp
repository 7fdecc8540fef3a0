#include "cameras/gige/socket.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

Socket::Socket(int family, int type, int protocol)
    : m_descriptor(::socket(family, type | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol))
{
    const int on = 1;
    if (isOpen() && ::setsockopt(m_descriptor, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
        ::close(m_descriptor);
        m_descriptor = -1;
    }
}

Socket::~Socket()
{
    if (isOpen())
        ::close(m_descriptor);
}

Socket::Wait Socket::waitForData(QDeadlineTimer deadline) const
{
    while (!deadline.hasExpired()) {
        pollfd watched{m_descriptor, POLLIN, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(deadline.remainingTime()));
        if (ready > 0)
            return Wait::Readable;
        if (ready < 0 && errno != EINTR)
            return Wait::Failed;
    }
    return Wait::TimedOut;
}

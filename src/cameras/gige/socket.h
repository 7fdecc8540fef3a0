// A non-blocking socket that may broadcast, closed with its owner. The repair runs before there is an event loop, and
// also needs raw frames, so Qt's sockets don't serve.
#pragma once

#include <QDeadlineTimer>

class Socket {
public:
    enum class Wait { Readable, TimedOut, Failed };

    Socket(int family, int type, int protocol);
    ~Socket();
    Q_DISABLE_COPY_MOVE(Socket)

    bool isOpen() const { return m_descriptor >= 0; }
    int descriptor() const { return m_descriptor; }

    [[nodiscard]] Wait waitForData(QDeadlineTimer deadline) const;

private:
    int m_descriptor;
};

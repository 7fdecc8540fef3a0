// Stands in for the data server's clock service, on a free port of the loopback.
#pragma once

#include "rig/loopbackserver.h"

#include <QDateTime>
#include <QJsonObject>

namespace rig {

class TimeServer {
public:
    explicit TimeServer(const QDateTime& time);
    // Answers with this status and body. With status 0 it never answers.
    TimeServer(int status, const QByteArray& body);

    // The add-on settings that name this server.
    QJsonObject settings() const;

private:
    LoopbackServer m_server;
};

} // namespace rig

/*
 * Answers a request for the time over plain HTTP with a status and body fixed at construction. The
 * constructor that takes a time wraps its milliseconds since the epoch in JSON and passes them to
 * the other one.
 */
#include "rig/timeserver.h"

namespace rig {
namespace {

constexpr int statusOk = 200;
constexpr int statusNotFound = 404;

void serve(const LoopbackServer::Client& client, int status, const QByteArray& body)
{
    QByteArray request;
    // A request may arrive in pieces, so it is gathered up to the empty line after its headers.
    // With status 0 the loop goes on until receive() fails, and nothing is sent.
    while (status == 0 || !request.contains("\r\n\r\n")) {
        if (!client.receive(request))
            return;
    }
    // Any other method or path gets a 404, with the same body.
    if (!request.startsWith("GET /zarodez17/api/time "))
        status = statusNotFound;
    client.send(QString("HTTP/1.1 %1 -\r\nContent-Length: %2\r\n\r\n").arg(status).arg(body.size()).toUtf8() + body);
}

} // namespace

TimeServer::TimeServer(const QDateTime& time)
    : TimeServer(statusOk, R"({"result": {"time": )" + QByteArray::number(time.toMSecsSinceEpoch()) + "}}")
{
}

TimeServer::TimeServer(int status, const QByteArray& body)
    : m_server(0, [status, body](const LoopbackServer::Client& client) { serve(client, status, body); })
{
}

QJsonObject TimeServer::settings() const
{
    return {{"serveraddr", "127.0.0.1"}, {"serverport", QString::number(m_server.port())}};
}

} // namespace rig

/*
 * Serves the add-on link with a hand-made HTTP exchange. Each connection collects bytes in a
 * buffer of its own, from which whole requests are cut, recorded and answered as the current
 * manner demands. The record and the heartbeat answer are shared with the caller's side under one
 * mutex, while the manner is atomic and can change during a connection.
 */
#include "rig/addonpeer.h"

#include "platform/files.h"
#include "rig/standintools.h"

#include <QDir>
#include <QJsonDocument>
#include <QRegularExpression>

namespace rig {
namespace {

constexpr quint16 linkPort = 10431;
constexpr int slowPieceSize = 8;

// The length of a body is given in UTF-16 units.
std::optional<AddOnPeer::Request> takeRequest(QByteArray& held)
{
    static const QRegularExpression headForm(
        R"(^POST \S*/(\S+) HTTP/1\.1\r\nUser-Agent: (\S+)\r\nContent-Length: (\d+)\r\n\r\n)");
    // Without a blank line indexOf gives -1, so this is 3, and so short a head never matches.
    const int bodyStart = held.indexOf("\r\n\r\n") + 4;
    const QRegularExpressionMatch head = headForm.match(QString::fromUtf8(held.left(bodyStart)));
    if (!head.hasMatch())
        return std::nullopt;

    const int length = head.captured(3).toInt();
    // A UTF-16 unit takes at most three bytes in UTF-8, so this window is wide enough for the
    // whole body.
    const QString text = QString::fromUtf8(held.mid(bodyStart, 3 * length));
    if (text.size() < length)
        return std::nullopt;

    // Encoding the cut text again gives its length in bytes: "aé" counts as 2 units but takes 3
    // bytes. A request that follows in the buffer stays there.
    const QByteArray body = text.left(length).toUtf8();
    AddOnPeer::Request request{held.left(bodyStart + body.size()), head.captured(1), head.captured(2),
                               QJsonDocument::fromJson(body).object()};
    held.remove(0, request.bytes.size());
    return request;
}

} // namespace

// The server is the last member, so all that serve() uses exists before the first client comes,
// and outlives the server.
AddOnPeer::AddOnPeer(Manner manner)
    : m_manner(manner), m_server(linkPort, [this](const LoopbackServer::Client& client) { serve(client); })
{
}

void AddOnPeer::setHeartbeatAnswer(const QByteArray& body)
{
    const std::lock_guard lock(m_mutex);
    m_heartbeatAnswer = body;
}

std::vector<AddOnPeer::Request> AddOnPeer::requests() const
{
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<QJsonObject> AddOnPeer::bodies(const QString& name) const
{
    std::vector<QJsonObject> found;
    // Works on the copy from requests(); locking here as well would deadlock, since the mutex is
    // not recursive.
    for (const Request& request : requests()) {
        if (request.name == name)
            found.push_back(request.body);
    }
    return found;
}

void AddOnPeer::serve(const LoopbackServer::Client& client)
{
    ++m_connections;
    QByteArray held;
    while (m_manner == Manner::Deaf ? client.linger() : client.receive(held)) {
        // One read may bring several requests, or only part of one, which then waits in the buffer
        // for the rest.
        while (const std::optional<Request> request = takeRequest(held)) {
            if (!answer(client, *request))
                return;
        }
    }
}

// False to hang up.
bool AddOnPeer::answer(const LoopbackServer::Client& client, const Request& request)
{
    const Manner manner = m_manner;
    // Comes before the choice of manner, so that requests left unanswered are recorded too.
    const QByteArray message = keep(request);
    switch (manner) {
    case Manner::Answers:
        client.send(message);
        // The monitor drops answers that reach it in one read.
        client.linger();
        break;
    case Manner::Slow:
        // A message of 20 bytes goes out as 8, 8 and 4.
        for (int start = 0; start < message.size() && client.linger(); start += slowPieceSize)
            client.send(message.mid(start, slowPieceSize));
        break;
    case Manner::SendsGarbage: client.send(qCompress(message) + "\r\n\r\n\xff\xfe{"); break;
    case Manner::ClosesMidMessage: client.send(message.left(message.size() / 2)); return false;
    case Manner::Silent:
    // Deaf gets here only if the manner was changed while a request was being read.
    case Manner::Deaf: break;
    }
    return true;
}

// Returns the proper answer.
QByteArray AddOnPeer::keep(const Request& request)
{
    const std::lock_guard lock(m_mutex);
    m_requests.push_back(request);
    const QByteArray body = request.name == "heartbeat" ? m_heartbeatAnswer : "{}";
    return "HTTP/1.1 200 OK\r\nUser-Agent: " + request.id.toUtf8() + "\r\n\r\n" + body;
}

void switchAddOnOn(QJsonObject settings)
{
    // Set last, so it wins over the caller's value. The paths below are relative: the working
    // directory must already be the program folder.
    settings["device_worknetfunc"] = true;
    if (!QDir().mkpath("ved_adi") || !platform::replaceFile("ved_adi/config.json", QJsonDocument(settings).toJson()))
        qFatal("Can't write the add-on settings");
    installTool("./ved_adi/rozoz_erorivo");
}

} // namespace rig

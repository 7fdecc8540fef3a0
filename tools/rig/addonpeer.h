// Stands in for the networking program at the other end of the add-on link: it keeps every request and answers it.
// Its port is fixed, so call usePrivateLoopback() before it and the monitor are started.
#pragma once

#include "rig/loopbackserver.h"

#include <QJsonObject>

#include <mutex>
#include <optional>
#include <vector>

namespace rig {

class AddOnPeer {
public:
    enum class Manner {
        Answers,
        Silent,           // Reads, and never answers.
        Deaf,             // Does not even read.
        Slow,             // Answers a few bytes at a time.
        SendsGarbage,     // In place of every answer.
        ClosesMidMessage, // Hangs up halfway through its first answer.
    };

    struct Request {
        QByteArray bytes; // As they came.
        QString name;     // The last part of the path: "heartbeat".
        QString id;
        QJsonObject body;
    };

    explicit AddOnPeer(Manner manner = Manner::Answers);

    void setManner(Manner manner) { m_manner = manner; }
    // What heartbeats are answered with. At first: the server is connected, and the device is registered there.
    void setHeartbeatAnswer(const QByteArray& body);

    // Every request so far, in order; or only the bodies of those with this name.
    std::vector<Request> requests() const;
    std::vector<QJsonObject> bodies(const QString& name) const;
    int connections() const { return m_connections; }

private:
    void serve(const LoopbackServer::Client& client);
    bool answer(const LoopbackServer::Client& client, const Request& request);
    QByteArray keep(const Request& request);

    std::atomic<Manner> m_manner;
    std::atomic<int> m_connections{0};
    mutable std::mutex m_mutex;
    QByteArray m_heartbeatAnswer = R"({"result": {"cntserver": true, "register": true}})";
    std::vector<Request> m_requests;
    LoopbackServer m_server;
};

// Writes the add-on settings file of the program folder in the working directory, with networking switched on and
// these further settings, and puts a stand-in where the monitor starts the networking program from.
void switchAddOnOn(QJsonObject settings = {});

} // namespace rig

// The connection to the networking program. A thread of its own does all the talking, so that no sender ever waits
// for the peer.
#pragma once

#include "addonlink/transport/scformdata_qlx.h"

#include <QObject>

#include <atomic>
#include <chrono>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

class ClsTcpSocket;

class CLS_NETMN_Reactor : public QObject {
    Q_OBJECT

public:
    using Clock = std::chrono::steady_clock;

    static constexpr quint16 peerPort = 10431;
    static constexpr std::chrono::seconds silenceLimit{8};
    static constexpr std::size_t maxPendingRequests = 1024; // Beyond it, the oldest is forgotten.

    CLS_NETMN_Reactor();
    ~CLS_NETMN_Reactor() override;

    // Ends the connection and, if asked, makes a new one. True when there is one afterwards. GUI thread only.
    bool reStart(bool on);

    // The rest may be called from any thread.
    bool getClientCnted() const { return m_connected; }
    // Whether the peer has given a sign of life within the silence limit.
    bool getSoftCnted() const;
    void setLastActive(Clock::time_point time) { m_lastActive = time; }

    // Stamps an id into the request and hands it to the link thread. Without a connection it is dropped.
    void addSendQueue(SCFormData_QLX& formdata);

signals:
    void readyToClose();
    // Emitted on the link thread. An answer carries the path of its request.
    void sigResponse(bool isResponse, const SCFormData_QLX& formdata);

private:
    bool initialize();
    void deinitialize();

    void runLink(std::promise<void> attempt);
    bool onCntingQLX(ClsTcpSocket& socket);
    void onFinishQLX(ClsTcpSocket& socket);
    void receive(const QByteArray& bytes);
    std::optional<QString> takePendingPath(const QString& id);

    std::thread m_thread;
    std::atomic<bool> m_connected{false};
    std::atomic<Clock::time_point> m_lastActive{Clock::now() - silenceLimit};

    std::mutex m_linkMutex;           // Guards the two below.
    ClsTcpSocket* m_socket = nullptr; // Owned by the link thread.
    std::deque<SCFormData_QLX_Head> m_pendingHeads;
};

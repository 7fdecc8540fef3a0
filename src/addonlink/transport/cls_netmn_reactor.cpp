#include "addonlink/transport/cls_netmn_reactor.h"

#include "addonlink/linklog.h"
#include "addonlink/transport/clstcpsocket.h"
#include "platform/clock.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QLocale>
#include <QThread>

#include <algorithm>

namespace {

constexpr int connectWaitMs = 100;
constexpr int disconnectWaitMs = 100;

QString newRequestId()
{
    using namespace std::chrono;
    const auto withinSecond = duration_cast<microseconds>(system_clock::now().time_since_epoch() % seconds(1));
    return "inline#" + QLocale::c().toString(platform::now(), u"yyyyMMdd_hhmmss_") +
           QString::number(withinSecond.count());
}

} // namespace

CLS_NETMN_Reactor::CLS_NETMN_Reactor()
{
    qRegisterMetaType<SCFormData_QLX>("SCFormData_QLX");
}

CLS_NETMN_Reactor::~CLS_NETMN_Reactor()
{
    deinitialize();
}

bool CLS_NETMN_Reactor::reStart(bool on)
{
    if (QThread::currentThread() != thread())
        return false;
    deinitialize();
    return on && initialize();
}

bool CLS_NETMN_Reactor::getSoftCnted() const
{
    return Clock::now() - m_lastActive.load() < silenceLimit;
}

void CLS_NETMN_Reactor::addSendQueue(SCFormData_QLX& formdata)
{
    // Held until the hand-over, so that the socket can't go in between.
    const std::lock_guard lock(m_linkMutex);
    if (!m_socket || !m_connected)
        return;

    formdata.head.id = newRequestId();
    if (m_pendingHeads.size() == maxPendingRequests)
        m_pendingHeads.pop_front();
    m_pendingHeads.push_back(formdata.head);
    m_socket->SlotSendAction(formdata);
}

bool CLS_NETMN_Reactor::initialize()
{
    std::promise<void> attempt;
    const std::future<void> attempted = attempt.get_future();
    m_thread = std::thread(&CLS_NETMN_Reactor::runLink, this, std::move(attempt));
    attempted.wait();
    return getClientCnted();
}

void CLS_NETMN_Reactor::deinitialize()
{
    if (!m_thread.joinable())
        return;
    emit readyToClose();
    m_thread.join();
}

void CLS_NETMN_Reactor::runLink(std::promise<void> attempt)
{
    // The loop comes first: it gives the thread the event dispatcher that the socket needs.
    QEventLoop loop;
    ClsTcpSocket socket;
    if (!onCntingQLX(socket)) {
        attempt.set_value();
        return;
    }

    // Queued, the request to close is not lost before the loop runs, and stays behind the reports still to be written.
    connect(this, &CLS_NETMN_Reactor::readyToClose, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    attempt.set_value();
    loop.exec();

    onFinishQLX(socket);
    logLinkEvent("QtConcurrent::run finish.");
}

bool CLS_NETMN_Reactor::onCntingQLX(ClsTcpSocket& socket)
{
    socket.connectToHost(QHostAddress::LocalHost, peerPort);
    if (!socket.waitForConnected(connectWaitMs))
        return false;

    connect(&socket, &QTcpSocket::readyRead, &socket, [this, &socket] { receive(socket.readAll()); });
    connect(&socket, &QTcpSocket::disconnected, &socket, [this] {
        const bool wasHeld = m_connected.exchange(false);
        logLinkEvent("one client disconnected." + std::to_string(wasHeld));
    });
    logLinkEvent("one client connected.1");
    setLastActive(Clock::now());

    const std::lock_guard lock(m_linkMutex);
    m_socket = &socket;
    m_connected = true;
    return true;
}

void CLS_NETMN_Reactor::onFinishQLX(ClsTcpSocket& socket)
{
    {
        const std::lock_guard lock(m_linkMutex);
        m_socket = nullptr;
        m_connected = false;
    }
    socket.disconnectFromHost();
    if (socket.state() != QTcpSocket::UnconnectedState)
        socket.waitForDisconnected(disconnectWaitMs);
    socket.abort();
}

void CLS_NETMN_Reactor::receive(const QByteArray& bytes)
{
    setLastActive(Clock::now());
    std::optional<SCFormData_QLX> message = parseMessage(bytes);
    if (!message)
        return;

    const std::optional<QString> requestPath = takePendingPath(message->head.id);
    if (requestPath)
        message->head.path = *requestPath;
    emit sigResponse(requestPath.has_value(), *message);
}

std::optional<QString> CLS_NETMN_Reactor::takePendingPath(const QString& id)
{
    const std::lock_guard lock(m_linkMutex);
    const auto head = std::find_if(m_pendingHeads.begin(), m_pendingHeads.end(),
                                   [&id](const SCFormData_QLX_Head& pending) { return pending.id == id; });
    if (head == m_pendingHeads.end())
        return std::nullopt;
    const QString path = head->path;
    m_pendingHeads.erase(head);
    return path;
}

// A panel and its camera network as two network namespaces joined by one cable, and a GigE camera in the far one.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// While it lives, the calling thread and those it starts are inside the panel's namespace.
class CameraNetwork {
public:
    static constexpr char panelCard[] = "panel0";

    explicit CameraNetwork(const QString& panelAddressAndPrefix);
    ~CameraNetwork();

    // False where this process may not make namespaces.
    bool exists() const { return m_exists; }

    // From here on some host at the far end answers ARP requests for the address.
    void occupy(const QString& address) const;
    int openFarSocket(int port) const;

private:
    void atFarEnd(const std::function<void()>& work) const;

    int m_outside = -1;
    int m_far = -1;
    int m_panel = -1;
    bool m_exists = false;
};

// Answers every command that is broadcast to the control port with the datagrams that its script returns.
class GigeResponder {
public:
    using Script = std::function<std::vector<QByteArray>(const QByteArray& command)>;

    GigeResponder(const CameraNetwork& network, Script script);
    ~GigeResponder();

    std::vector<QByteArray> commands() const;

private:
    void serve();

    const int m_socket;
    const Script m_script;
    mutable std::mutex m_mutex;
    std::vector<QByteArray> m_commands;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// An IO board on a pseudo-terminal, linked as <root>/dev/ttyS<port>. It answers on a thread of its own.
#pragma once

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace rig {

class IoBoard {
public:
    using Clock = std::chrono::steady_clock;

    struct OutputCommand {
        Clock::time_point time;
        int outputs;
    };

    explicit IoBoard(int port = 0);
    ~IoBoard();

    void setInput(int input, bool active);
    int outputs() const { return m_outputs; }
    bool output(int index) const { return (outputs() >> index & 1) != 0; }

    // Every output command so far, in order.
    std::vector<OutputCommand> outputCommands() const;
    // When the outputs were first set, at or after that time, to a word that has all of these bits on, or all off.
    std::optional<Clock::time_point> firstSwitched(int bits, bool on, Clock::time_point since) const;
    // How many frames with this command byte have come.
    int framesSeen(int command) const { return m_framesSeen[command]; }

    // Faults of the line: answers that arrive in two pieces, and garbage between them.
    void setSplitFrames(bool split) { m_splitFrames = split; }
    void setNoise(bool noisy) { m_noisy = noisy; }
    // This share of the commands is lost, and of the answers has a byte changed or dropped, or a burst before it.
    void setGarbledShare(double share) { m_garbledShare = share; }

private:
    void serve();
    void takeFrames(QByteArray& held);
    void answer(int command, int value);
    void send(int type, unsigned value);
    bool garblesNext() { return m_random.generateDouble() < m_garbledShare; }
    void garble(QByteArray& frame);

    int m_master = -1;
    int m_slave = -1;
    QString m_link;
    QByteArray m_heldBack;
    std::atomic<int> m_inputs{0};
    std::atomic<int> m_outputs{0};
    std::atomic<int> m_framesSeen[256]{};
    std::atomic<bool> m_splitFrames{false};
    std::atomic<bool> m_noisy{false};
    std::atomic<double> m_garbledShare{0};
    QRandomGenerator m_random;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    std::vector<OutputCommand> m_outputCommands;
    std::thread m_thread;
};

} // namespace rig

/*
 * Plays the device end of a serial line through a pseudo-terminal. The constructor links the slave
 * end under the root and starts a thread, on which serve reads bytes, takeFrames cuts them into
 * six-byte frames, and answer records each command or replies through send. Line faults are
 * applied on that same thread, so the random generator and the held-back bytes need no lock.
 * Callers on other threads reach the state through atomics, and the command history through
 * m_mutex.
 */
#include "rig/ioboard.h"

#include "platform/host.h"

#include <QFile>

#include <fcntl.h>
#include <numeric>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <tuple>
#include <unistd.h>

namespace rig {
namespace {

// The frames are written out anew here, so that a mistake in the monitor's can't cancel itself out.
constexpr char startByte = 0x5F;
constexpr char endByte = static_cast<char>(0xF5);
constexpr int hostFrameSize = 6;
enum Command { SetOutputs = 1, PollInputs = 2, TemperatureA = 3, TemperatureB = 4 };

char sumOf(const QByteArray& bytes)
{
    // The cast keeps the low eight bits: 5F 02 00 00 gives 61, and a total of 0x154 gives 54.
    return static_cast<char>(std::accumulate(bytes.begin(), bytes.end(), 0));
}

} // namespace

IoBoard::IoBoard(int port) : m_link(platform::hostPath(QString("/dev/ttyS%1").arg(port)))
{
    // Raw mode keeps the terminal from echoing bytes or translating them, which would break binary
    // frames.
    termios raw{};
    cfmakeraw(&raw);
    char device[64];
    if (platform::root().isEmpty() || openpty(&m_master, &m_slave, device, &raw, nullptr) != 0)
        qFatal("The IO board needs a root and a pseudo-terminal");
    fcntl(m_master, F_SETFL, O_NONBLOCK);
    fcntl(m_master, F_SETFD, FD_CLOEXEC);
    // The slave end stays open here for the board's lifetime, so the master doesn't report a
    // hang-up whenever the monitor closes the line.
    fcntl(m_slave, F_SETFD, FD_CLOEXEC);

    QFile::remove(m_link);
    QFile::link(device, m_link);
    m_thread = std::thread(&IoBoard::serve, this);
}

IoBoard::~IoBoard()
{
    // The thread must end before the descriptors that it polls are closed. An idle one sees the
    // flag within 10 ms.
    m_stopping = true;
    m_thread.join();
    QFile::remove(m_link);
    close(m_slave);
    close(m_master);
}

void IoBoard::setInput(int input, bool active)
{
    if (active)
        m_inputs |= 1 << input;
    else
        m_inputs &= ~(1 << input);
}

std::vector<IoBoard::OutputCommand> IoBoard::outputCommands() const
{
    const std::lock_guard lock(m_mutex);
    return m_outputCommands;
}

std::optional<IoBoard::Clock::time_point> IoBoard::firstSwitched(int bits, bool on, Clock::time_point since) const
{
    const std::lock_guard lock(m_mutex);
    std::optional<Clock::time_point> first;
    // Goes from the newest command back to the given time, so the last match stored is the
    // earliest. A mixed word matches neither way: with bits 6, an outputs word of 2 is neither on
    // nor off.
    for (auto command = m_outputCommands.rbegin(); command != m_outputCommands.rend() && command->time >= since;
         ++command) {
        if ((command->outputs & bits) == (on ? bits : 0))
            first = command->time;
    }
    return first;
}

void IoBoard::serve()
{
    constexpr int idleMs = 10;

    QByteArray held;
    while (!m_stopping) {
        pollfd line{m_master, POLLIN, 0};
        if (poll(&line, 1, idleMs) <= 0) {
            // A monitor that was killed leaves the line claimed, which a real port forgets.
            ioctl(m_slave, TIOCNXCL);
            continue;
        }
        char bytes[256];
        const ssize_t count = read(m_master, bytes, sizeof bytes);
        if (count > 0)
            takeFrames(held.append(bytes, static_cast<int>(count)));
    }
}

void IoBoard::takeFrames(QByteArray& held)
{
    while (held.size() >= hostFrameSize) {
        const auto byte = [&](int index) { return static_cast<quint8>(held.at(index)); };
        const bool valid = held.at(0) == startByte && held.at(4) == sumOf(held.left(4)) && held.at(5) == endByte;
        if (valid && !garblesNext())
            answer(byte(1), byte(2) | byte(3) << 8);
        // After a mismatch only one byte goes, so that a frame beginning inside garbage is still
        // found.
        held.remove(0, valid ? hostFrameSize : 1);
    }
}

void IoBoard::answer(int command, int value)
{
    constexpr int temperaturesPerRequest = 8;
    constexpr unsigned roomTemperature = 230;

    if (command == SetOutputs) {
        const std::lock_guard lock(m_mutex);
        m_outputCommands.push_back({Clock::now(), value});
        m_outputs = value;
    } else if (command == PollInputs) {
        // Inputs fill the low 16 bits and outputs the high ones: inputs 3 with outputs 1 give
        // 0x00010003.
        send(command, static_cast<unsigned>(m_inputs | m_outputs << 16));
    } else if (command == TemperatureA || command == TemperatureB) {
        for (int sensor = 0; sensor < temperaturesPerRequest; ++sensor)
            send(command, roomTemperature);
    }
    // Counted last, so whoever sees the count rise finds the command already recorded or answered.
    ++m_framesSeen[command];
}

void IoBoard::send(int type, unsigned value)
{
    QByteArray frame{1, startByte};
    frame += static_cast<char>(type);
    for (int shift = 0; shift < 32; shift += 8)
        frame += static_cast<char>(value >> shift);
    frame += sumOf(frame);
    frame += endByte;
    if (garblesNext())
        garble(frame);

    // The noise looks like a report of all inputs active, but for its sum.
    const QByteArray noise = m_noisy ? QByteArray::fromHex("00 5F 02 FF 03 00 00 11 F5 5F") : QByteArray();
    // A whole frame has eight bytes. When split, five go now and the other three ahead of the next
    // answer.
    const int sentNow = m_splitFrames ? 5 : frame.size();
    const QByteArray bytes = m_heldBack + noise + frame.left(sentNow);
    m_heldBack = frame.mid(sentNow);
    std::ignore = write(m_master, bytes.constData(), bytes.size());
}

void IoBoard::garble(QByteArray& frame)
{
    constexpr int longestBurst = 50; // What the line carries between two polls.
    const int place = m_random.bounded(frame.size());
    switch (m_random.bounded(3)) {
    // The mask is 1 to 255, never 0, so the byte really changes.
    case 0: frame[place] = static_cast<char>(frame.at(place) ^ m_random.bounded(1, 256)); break;
    case 1: frame.remove(place, 1); break;
    default:
        for (int left = m_random.bounded(longestBurst); left >= 0; --left)
            frame.prepend(static_cast<char>(m_random.generate()));
    }
}

} // namespace rig

/*
 * Polls the IO board in a loop: each pass copies the wanted outputs, takes in whatever answers
 * have arrived, and sends the next request. No pass waits for an answer; a later one picks it up.
 * Levels are exchanged with other threads through gDataIn and gDataOut, and pMutexIO is held just
 * for the copy, never during serial traffic.
 */
#include "core/io/iothread.h"

#include "core/globals.h"

int gDataIn = 0;
int gDataOut = 0;
std::mutex pMutexIO;
std::array<std::int32_t, 16> gFTemp{};

namespace {

constexpr int pauseMs = 5;
constexpr int temperatureAPass = 200;
constexpr int temperatureBPass = 210;

int wantedOutputs()
{
    const std::lock_guard lock(pMutexIO);
    return gDataOut;
}

void publishInputs(int inputs)
{
    const std::lock_guard lock(pMutexIO);
    gDataIn = inputs;
}

} // namespace

IOThread::~IOThread()
{
    // The loop uses the port and the reader, so it has to end before these members are destroyed.
    requestInterruption();
    wait();
    const std::lock_guard ended(m_running);
}

bool IOThread::ComInit()
{
    const bool opened = m_port.open(QString("/dev/ttyS%1").arg(gisCOM));
    m_port.handTo(*this);
    return opened;
}

void IOThread::run()
{
    const std::lock_guard running(m_running);
    while (!isInterruptionRequested()) {
        pass();
        msleep(pauseMs);
    }
    m_port.close();
}

void IOThread::pass()
{
    const int outputs = wantedOutputs();
    m_reader.append(m_port.readWaiting(BoardFrameReader::capacity));
    // The outputs are sent only when a poll answer echoes something else. A lost SetOutputs frame
    // is thus repeated after the next answer.
    if (takeAnswers(outputs))
        ComSend(BoardCommand::SetOutputs, outputs);
    ComSend(nextRequest());
}

bool IOThread::takeAnswers(int wantedOutputs)
{
    bool outputsDiffer = false;
    while (const std::optional<BoardFrame> frame = m_reader.next()) {
        if (frame->answers == BoardCommand::PollInputs) {
            publishInputs(frame->inputs());
            outputsDiffer |= frame->outputEcho() != wantedOutputs;
        } else if (frame->answers == BoardCommand::TemperatureA || frame->answers == BoardCommand::TemperatureB) {
            if (m_temperatureIndex < gFTemp.size())
                gFTemp[m_temperatureIndex++] = static_cast<std::int32_t>(frame->value);
        }
    }
    return outputsDiffer;
}

BoardCommand IOThread::nextRequest()
{
    // Pass 200 asks for temperatures A and pass 210 for B, which also restarts the count; the
    // other passes poll the inputs. Answers are stored in order of arrival, A from index 0 and B
    // from 8, so those to A must be in before pass 210 moves the index.
    ++m_passCount;
    if (m_passCount == temperatureAPass) {
        m_temperatureIndex = 0;
        return BoardCommand::TemperatureA;
    }
    if (m_passCount == temperatureBPass) {
        m_temperatureIndex = gFTemp.size() / 2;
        m_passCount = 0;
        return BoardCommand::TemperatureB;
    }
    return BoardCommand::PollInputs;
}

void IOThread::ComSend(BoardCommand command, int value)
{
    m_port.write(hostFrame(command, value));
}

// The thread that polls the IO board and keeps its outputs equal to the output word.
#pragma once

#include "core/io/ioframes.h"
#include "platform/serialport.h"

#include <QThread>

#include <array>
#include <mutex>

// The levels of the board's terminals, one bit each, guarded by pMutexIO.
extern int gDataIn;
extern int gDataOut;
extern std::mutex pMutexIO;

// The board's raw temperature answers. IO thread only.
extern std::array<std::int32_t, 16> gFTemp;

class IOThread : public QThread {
public:
    ~IOThread() override;

    // Opens serial port gisCOM. Comes before start().
    [[nodiscard]] bool ComInit();

protected:
    void run() override;

private:
    void pass();
    // True when the board's outputs differ from the wanted ones.
    bool takeAnswers(int wantedOutputs);
    BoardCommand nextRequest();
    void ComSend(BoardCommand command, int value = 0);

    std::mutex m_running; // Held by run(): the thread sanitizer sees this lock, but not QThread::wait.
    platform::SerialPort m_port;
    BoardFrameReader m_reader;
    int m_passCount = 0;
    std::size_t m_temperatureIndex = 0;
};

// The frames on the IO board's serial line: start byte, command, value (low byte first), 8-bit sum, end byte.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

enum class BoardCommand : std::uint8_t { SetOutputs = 1, PollInputs = 2, TemperatureA = 3, TemperatureB = 4 };

std::uint8_t calcLRC(const char* data, std::uint16_t length);

QByteArray hostFrame(BoardCommand command, int value);

struct BoardFrame {
    BoardCommand answers;
    std::uint32_t value;

    int inputs() const { return static_cast<int>(value & terminalBits); }
    int outputEcho() const { return static_cast<int>(value >> 16 & terminalBits); }

    static constexpr std::uint32_t terminalBits = 0x3FF;
};

// Finds the board's frames in the bytes of a noisy line.
class BoardFrameReader {
public:
    static constexpr int capacity = 1024;

    // What does not fit is dropped.
    void append(const QByteArray& bytes);
    std::optional<BoardFrame> next();

private:
    QByteArray m_held;
};

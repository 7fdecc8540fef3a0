/*
 * Builds the 6-byte frames for the IO board and picks the board's 8-byte answers out of the
 * received bytes. Bytes gather in m_held over several reads; next gives one frame per call, so the
 * caller repeats it until it returns nothing.
 */
#include "core/io/ioframes.h"

#include <QtEndian>

#include <numeric>

namespace {

constexpr char startByte = 0x5F;
constexpr char endByte = static_cast<char>(0xF5);
constexpr int boardFrameSize = 8;

bool isBoardFrame(const char* bytes)
{
    constexpr int summed = boardFrameSize - 2;
    return bytes[0] == startByte && static_cast<std::uint8_t>(bytes[summed]) == calcLRC(bytes, summed) &&
           bytes[summed + 1] == endByte;
}

} // namespace

std::uint8_t calcLRC(const char* data, std::uint16_t length)
{
    return static_cast<std::uint8_t>(std::accumulate(data, data + length, 0));
}

QByteArray hostFrame(BoardCommand command, int value)
{
    // Setting the outputs to 0x0102 gives 5F 01 02 01 63 F5; the sum covers the four bytes before
    // it.
    QByteArray frame;
    frame += startByte;
    frame += static_cast<char>(command);
    frame += static_cast<char>(value);
    frame += static_cast<char>(value >> 8);
    frame += static_cast<char>(calcLRC(frame.constData(), static_cast<std::uint16_t>(frame.size())));
    frame += endByte;
    return frame;
}

void BoardFrameReader::append(const QByteArray& bytes)
{
    m_held += bytes.left(capacity - m_held.size());
}

std::optional<BoardFrame> BoardFrameReader::next()
{
    int start = 0;
    // A mismatch skips one byte only, since a real frame may start inside the rejected eight. A
    // tail of up to seven bytes stays held for the next append.
    for (; m_held.size() - start >= boardFrameSize; ++start) {
        const char* bytes = m_held.constData() + start;
        if (isBoardFrame(bytes)) {
            const BoardFrame frame{static_cast<BoardCommand>(bytes[1]), qFromLittleEndian<quint32>(bytes + 2)};
            m_held.remove(0, start + boardFrameSize);
            return frame;
        }
    }
    m_held.remove(0, start);
    return std::nullopt;
}

// A number as it lies in a packet: most significant byte first, at any offset. A struct of these has no padding.
#pragma once

#include <QtEndian>

template <typename T>
class BigEndian {
public:
    BigEndian(T value = 0) { qToBigEndian(value, m_bytes); }

    operator T() const { return qFromBigEndian<T>(m_bytes); }

private:
    uchar m_bytes[sizeof(T)];
};

// A serial line at 115200 baud, 8N1, without flow control, for a thread that polls it. No call blocks.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QSerialPort;
class QThread;

namespace platform {

class SerialPort {
public:
    SerialPort();
    ~SerialPort();

    [[nodiscard]] bool open(const QString& device);
    void close();

    // From here on, only that thread uses the port.
    void handTo(QThread& thread);

    QByteArray readWaiting(int maxBytes);
    void write(const QByteArray& bytes);

private:
    std::unique_ptr<QSerialPort> m_port;
};

} // namespace platform

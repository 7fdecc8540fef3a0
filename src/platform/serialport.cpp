#include "platform/serialport.h"

#include "platform/host.h"

#include <QSerialPort>
#include <QThread>

namespace platform {

SerialPort::SerialPort() : m_port(std::make_unique<QSerialPort>()) {}

SerialPort::~SerialPort() = default;

bool SerialPort::open(const QString& device)
{
    m_port->setPortName(hostPath(device));
    m_port->setBaudRate(QSerialPort::Baud115200);
    m_port->setDataBits(QSerialPort::Data8);
    m_port->setParity(QSerialPort::NoParity);
    m_port->setStopBits(QSerialPort::OneStop);
    m_port->setFlowControl(QSerialPort::NoFlowControl);
    return m_port->open(QIODevice::ReadWrite);
}

void SerialPort::close()
{
    if (m_port->isOpen())
        m_port->close();
}

void SerialPort::handTo(QThread& thread)
{
    m_port->moveToThread(&thread);
}

QByteArray SerialPort::readWaiting(int maxBytes)
{
    if (!m_port->isOpen())
        return {};
    // Without an event loop, this is what moves the bytes from the device into the port's buffer.
    if (m_port->bytesAvailable() < maxBytes)
        m_port->waitForReadyRead(0);
    return m_port->read(maxBytes);
}

void SerialPort::write(const QByteArray& bytes)
{
    if (!m_port->isOpen())
        return;
    // A line that takes nothing must not pile up commands that would be stale when they left.
    if (m_port->bytesToWrite() == 0)
        m_port->write(bytes);
    m_port->flush();
}

} // namespace platform

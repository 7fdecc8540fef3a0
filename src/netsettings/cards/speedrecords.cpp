#include "netsettings/cards/speedrecords.h"

#include <QRegularExpression>

namespace {

QString speedText(float bytesPerSecond)
{
    constexpr float kilo = 1024;
    if (bytesPerSecond >= kilo * kilo)
        return QString::number(bytesPerSecond / (kilo * kilo), 'f', 2) + "mb/s";
    if (bytesPerSecond >= kilo)
        return QString::number(bytesPerSecond / kilo, 'f', 2) + "kb/s";
    return QString::number(bytesPerSecond, 'f', 2) + "b/s";
}

void takeCount(stu_speedinfo& record, quint64 count)
{
    if (record.receivedBytes) {
        // A counter goes backwards when its interface is reset.
        const quint64 received = count - std::min(count, *record.receivedBytes);
        record.active = received != 0;
        record.speedText = speedText(static_cast<float>(received) / SpeedRecords::secondsPerReading);
    }
    record.receivedBytes = count;
}

} // namespace

void SpeedRecords::startRun()
{
    for (stu_speedinfo& record : m_records)
        record.receivedBytes.reset();
}

void SpeedRecords::takeLinkStates(const QString& ifconfigOutput)
{
    static const QRegularExpression cardIsUp(R"(^(\S+):\s+flags=\S+<UP,BROADCAST,\S+>\s)");
    for (const QString& block : ifconfigOutput.split("\n\n")) {
        if (const QRegularExpressionMatch card = cardIsUp.match(block); card.hasMatch())
            m_records[card.captured(1)].active &= block.contains("RUNNING");
    }
}

void SpeedRecords::takeReading(const QString& counters)
{
    static const QRegularExpression receivedBytes(R"(^\s*(\S+):\s+(\d+)\s)");
    for (const QString& line : counters.split('\n')) {
        const QRegularExpressionMatch card = receivedBytes.match(line);
        if (card.hasMatch() && m_records.contains(card.captured(1)))
            takeCount(m_records[card.captured(1)], card.captured(2).toULongLong());
    }
}

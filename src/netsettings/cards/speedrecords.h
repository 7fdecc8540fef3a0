// Whether each network card is receiving, and how fast, as far as ifconfig and the kernel's counters tell.
#pragma once

#include <QMap>
#include <QString>

#include <optional>

struct stu_speedinfo {
    bool active = false;
    std::optional<quint64> receivedBytes; // At the last reading of this run.
    QString speedText = "0 kb/s";
};

class SpeedRecords {
public:
    static constexpr float secondsPerReading = 2.5F;

    // The next reading is compared with nothing. The states and texts stay until there are newer ones.
    void startRun();
    // A card gets its record when it is first seen to be up.
    void takeLinkStates(const QString& ifconfigOutput);
    // The text of /proc/net/dev.
    void takeReading(const QString& counters);

    const QMap<QString, stu_speedinfo>& byCard() const { return m_records; }

private:
    QMap<QString, stu_speedinfo> m_records;
};

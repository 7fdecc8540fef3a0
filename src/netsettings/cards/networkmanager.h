// The panel's network cards. The monitor does not set them up itself: an outside card script describes them in two
// card files, and applies what is written back there. GUI thread only.
#pragma once

#include "netsettings/cards/speedrecords.h"
#include "netsettings/cards/stu_netinfo.h"

#include <QJsonObject>
#include <QProcess>
#include <QTimer>

#include <vector>

class NetworkManager : public QObject {
public:
    // Loads the cards, which may run the card script.
    explicit NetworkManager(QObject* parent = nullptr);
    ~NetworkManager() override;

    // The manager that exists; if there is none, a new one that the application object owns.
    static NetworkManager& getInstance();

    static stu_netinfo json2stu(const QJsonObject& object);
    static QJsonObject stu2json(const stu_netinfo& card);

    // Loads the cards whose interfaces are present. The card script runs first, behind the wait dialog, if it is
    // forced to or has not described the cards yet. False without a wired card.
    bool initnetcard(bool force);
    const QString& lastError() const { return m_lastError; }
    QMap<QString, stu_netinfo> readNetInfo() const;

    // Replaces both card files. It takes a forced load to apply them.
    [[nodiscard]] static bool writeCardFiles(const std::vector<stu_netinfo>& cards);

    // Starts or stops the watch on the cards' links and speeds.
    void NDSpeed_Touch(bool on, int intervalMs = 500);
    QMap<QString, stu_speedinfo> speedRecords() const { return m_speeds.byCard(); }

    // The Wi-Fi networks that the card sees. The scan runs behind the wait dialog.
    static QStringList getHotPoints(const QString& card);

private:
    bool takePresentCards(const QString& cardFile, QStringList& unclaimedInterfaces);
    void askForLinkStates();
    void finishTick();

    std::vector<stu_netinfo> m_cards;
    QString m_lastError;

    SpeedRecords m_speeds;
    QTimer m_monitorTimer;
    QTimer m_ifconfigTimer;
    QProcess m_ifconfig;
    int m_ticks = 0;
};

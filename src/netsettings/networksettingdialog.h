// The network settings screen: the network cards on the left; on the right the add-on settings, a ping tool and the
// way to the cycle records. Whoever runs it calls slotUpdateQLX when it was accepted.
#pragma once

#include "netsettings/netdialog.h"
#include "netsettings/stuconfig.h"

#include <QMap>

class EditIP;
class Network_CardItem;
class NetworkManager;
class PingWindow;
class QCheckBox;
class QPushButton;
class QVBoxLayout;

class NetworkSettingDialog : public NetDialog {
    Q_OBJECT

public:
    explicit NetworkSettingDialog(QWidget* parent = nullptr);
    ~NetworkSettingDialog() override;

    // Stores the add-on settings and restarts the link with them.
    void slotUpdateQLX();

private:
    bool ininconfig() { return m_config.load(); }
    QWidget* createTileArea();
    void addStatusRow(QVBoxLayout& column);
    void addSettingRows(QVBoxLayout& column);
    void addToolRows(QVBoxLayout& column);

    void slotTimeout_ChKState();
    void slotTimeout_QLXState();
    void slotUpdateAll();
    void startPing(const QWidget& button);
    void runCycleRecords();

    NetworkManager& m_network;
    stuconfig m_config;
    QMap<QString, Network_CardItem*> m_tiles;
    QLabel* m_linkStatus = nullptr;
    QCheckBox* m_networking = nullptr;
    QCheckBox* m_video = nullptr;
    Edit* m_deviceName = nullptr;
    EditIP* m_serverAddress = nullptr;
    Edit* m_serverPort = nullptr;
    Edit* m_pingAddress = nullptr;
    PingWindow* m_pingWindow; // In the content area, so that a keypad can come up over it.
    QPushButton* m_recordsButton = nullptr;
};

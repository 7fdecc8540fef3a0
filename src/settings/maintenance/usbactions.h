// The two uses of a USB stick, with their questions and messages: the export and the program update.
#pragma once

#include <QObject>

class SettingsHost;
class SettingsPages;

class UsbActions : public QObject {
    Q_OBJECT

public:
    UsbActions(SettingsHost& host, const SettingsPages& pages);

private:
    void SlotExportData();
    void SlotUpdateApp();

    SettingsHost& m_host;
};

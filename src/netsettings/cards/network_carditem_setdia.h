// The dialog in which one network card is edited. For a Wi-Fi card, building it scans for networks.
#pragma once

#include "netsettings/cards/stu_netinfo.h"
#include "netsettings/netdialog.h"

#include <vector>

class EditIP;
class QVBoxLayout;

class Network_CardItem_SetDia : public NetDialog {
    Q_OBJECT

public:
    explicit Network_CardItem_SetDia(const stu_netinfo& card, QWidget* parent = nullptr);

    // The card as the controls show it now.
    stu_netinfo getNetINfo() const;

private:
    void addWifiRows(QVBoxLayout& rows);
    void addAddressRows(QVBoxLayout& rows);
    QComboBox* createChoice(const char* name, const QStringList& items, int chosen) const;
    Edit* createField(const char* name, const QString& value) const;
    QLabel* createCaption(const QString& caption) const;

    stu_netinfo m_card;
    QComboBox* m_mode = nullptr;
    std::vector<std::pair<EditIP*, QString stu_netinfo::*>> m_addresses;

    // Wi-Fi cards only.
    QComboBox* m_use = nullptr;
    Edit* m_hotName = nullptr;
    Edit* m_password = nullptr;
};

// A panel with two wired cards and a Wi-Fi card, as the card script has described them.
#pragma once

#include "netsettings/cards/networkmanager.h"
#include "netsettings/cyclerecords/pelto_record_manager.h"
#include "platform/host.h"
#include "rig/standintools.h"
#include "support/touchfixture.h"

#include <QJsonDocument>

// Text that is not a JSON object gives an empty object, so a damaged file shows up as a failed
// comparison.
inline QJsonObject jsonOf(const QString& file)
{
    return QJsonDocument::fromJson(fileContent(file)).object();
}

class NetFixture : public TouchFixture {
protected:
    NetFixture()
    {
        // The path members below are initialised before this body runs, although they are declared
        // after it.
        setInterfaces({"lo", "eth0", "eth1", "wlan0"});
        // The cards are out of name order and each lacks some keys, so the code that reads them
        // has to sort and to fill in defaults.
        writeFile(wiredFile, R"({"netcard_info": [
            {"name": "eth1", "address": "10.0.0.2", "netmask": "255.0.0.0", "gateway": "10.0.0.1", "isdhcp": true,
             "mac": "00:1a:2b:3c:4d:5f", "describe": "Cameras"},
            {"name": "eth0", "address": "192.168.100.110", "netmask": "255.255.255.0", "gateway": "192.168.100.254",
             "dns": "8.8.8.8", "mac": "00:1a:2b:3c:4d:5e", "describe": "LAN", "describe_netplan": "static",
             "status": "up"}]})");
        writeFile(wifiFile, R"({"netcard_info": [
            {"name": "wlan0", "iswifi": true, "use": false, "hotname": "Hall", "passwd": "secret", "isdhcp": true,
             "address": "172.16.0.9", "mac": "a0:b1:c2:d3:e4:f5"}]})");
    }

    // Rewrites the whole table, so an interface left out disappears. Every one listed gets the
    // same byte count: eth0 with 5120 becomes "  eth0: 5120    17    0", after the two heading
    // lines.
    void setInterfaces(const QStringList& names, quint64 receivedBytes = 0)
    {
        QString table = "Inter-|   Receive\n face |bytes    packets\n";
        for (const QString& name : names)
            table += QString("%1: %2    17    0\n").arg(name, 6).arg(receivedBytes);
        writeFile(platform::hostPath("/proc/net/dev"), table.toUtf8());
    }

    const QString wiredFile = platform::hostPath("/etc/netplan/netplan_prejson.txt");
    const QString wifiFile = platform::hostPath("/etc/netplan/wifi_prejson.txt");
};

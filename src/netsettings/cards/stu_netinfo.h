// One network card, as the card files and the screens hold it.
#pragma once

#include <QString>

struct stu_netinfo {
    bool isdhcp = false;
    bool iswifi = false;
    QString name; // That of its interface. It identifies the card.
    QString address;
    QString netmask;
    QString gateway;
    QString mac;
    QString dns;
    QString status; // The card script's own; only carried through.
    QString describe;

    // Wi-Fi cards only.
    bool use = true;
    QString hotname;
    QString passwd;
};

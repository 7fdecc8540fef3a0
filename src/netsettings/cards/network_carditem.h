// The tile of one network card: its addresses, whether and how fast it receives, and the button that edits it.
#pragma once

#include "netsettings/cards/stu_netinfo.h"

#include <QFrame>

class QLabel;

class Network_CardItem : public QFrame {
    Q_OBJECT

public:
    explicit Network_CardItem(const stu_netinfo& card, QWidget* parent = nullptr);

    const stu_netinfo& card() const { return m_card; }

    void reload_information(const stu_netinfo& newinfo);
    void chgHardWare(bool active);
    void updateSpeed(const QString& speed);

signals:
    // The card was edited, and is to be saved.
    void sigUpdateAll();

private:
    QLayout* createHeadLine();
    QLayout* createDetails();
    QLabel* createLabel(const char* name, const QString& style);
    void slotChgCardInfo();

    stu_netinfo m_card;
    QLabel* m_speed;
    QLabel* m_address;
    QLabel* m_netmask;
    QLabel* m_gateway;
    QLabel* m_description;
    QLabel* m_unusedMark;
};

/*
 * Builds the tile of one card and opens the dialog that edits it. Name, MAC and Wi-Fi mark are
 * laid out once by the constructor, while the addresses, the unused mark, the coloured edge and
 * the speed change later through the public methods. Accepting the dialog replaces the tile's card
 * and, after a short delay, emits sigUpdateAll, whose receiver can fetch the edited card through
 * card().
 */
#include "netsettings/cards/network_carditem.h"

#include "core/globals.h"
#include "netsettings/cards/network_carditem_setdia.h"
#include "uikit/longpress.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr char detailStyle[] = "font-size:15px;color:white;";
constexpr QSize pictureSize{40, 40};
constexpr QSize buttonSize{60, 60};

// Time for the card's dialog to leave the screen before the wait dialog comes.
constexpr std::chrono::milliseconds saveDelay{100};

// The size applies to the label alone; the picture is asked for at 40 by 40 and centred, so the
// unused mark sits in a 60 by 60 label and lines up with the button.
void showPicture(QLabel* label, const QString& file, const QSize& size)
{
    label->setFixedSize(size);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(QIcon(file).pixmap(pictureSize));
}

} // namespace

Network_CardItem::Network_CardItem(const stu_netinfo& card, QWidget* parent)
    : QFrame(parent),
      m_card(card),
      m_speed(createLabel("labspeed", "font-size:15px;color:lightblue;")),
      m_address(createLabel("labip", detailStyle)),
      m_netmask(createLabel("labmask", detailStyle)),
      m_gateway(createLabel("labroute", detailStyle)),
      m_description(createLabel("labtip", detailStyle)),
      m_unusedMark(createLabel("labuse", {}))
{
    setFixedSize(byScreen(680, 580), 120);
    showPicture(m_unusedMark, "./images/error.png", buttonSize);
    QPushButton* modify = createPictureButton("./images/modify.png", buttonSize, pictureSize, this);
    // Queued, so that the button finishes handling its release before the slot opens a modal
    // dialog with an event loop of its own.
    connect(modify, &QPushButton::released, this, &Network_CardItem::slotChgCardInfo, Qt::QueuedConnection);

    auto* lower = new QHBoxLayout;
    lower->addLayout(createDetails(), 1);
    lower->addWidget(m_unusedMark);
    lower->addWidget(modify);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 0, 10, 0);
    layout->setSpacing(4);
    layout->addLayout(createHeadLine());
    layout->addLayout(lower);

    // Needs the labels, which the initializer list has already made. The card starts as not
    // receiving, with a red edge, until chgHardWare() is told otherwise.
    reload_information(card);
    chgHardWare(false);
}

QLabel* Network_CardItem::createLabel(const char* name, const QString& style)
{
    auto* label = new QLabel(this);
    label->setObjectName(name);
    // Names and descriptions come from outside the program; as plain text, any markup in them is
    // shown literally.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

QLayout* Network_CardItem::createHeadLine()
{
    auto* line = new QHBoxLayout;
    line->setSpacing(10);
    if (m_card.iswifi) {
        QLabel* wifiMark = createLabel("labwifi", {});
        showPicture(wifiMark, "./images/wifi.png", pictureSize);
        line->addWidget(wifiMark);
    }

    QLabel* name =
        createLabel("labname", QString("font-size:%1px;font-weight:bold;color:lightblue;").arg(byScreen(30, 24)));
    name->setText(m_card.name);
    QLabel* mac = createLabel("labmac", detailStyle);
    mac->setText(m_card.mac);
    mac->setFixedWidth(150);
    m_speed->setFixedWidth(90);

    // The name takes the width that the fixed MAC and speed labels leave over.
    line->addWidget(name, 1);
    line->addWidget(mac);
    line->addWidget(m_speed);
    return line;
}

QLayout* Network_CardItem::createDetails()
{
    auto* addresses = new QHBoxLayout;
    for (QLabel* label : {m_address, m_netmask, m_gateway}) {
        label->setFixedWidth(byScreen(150, 130));
        addresses->addWidget(label);
    }
    addresses->addStretch();

    auto* details = new QVBoxLayout;
    details->addLayout(addresses);
    details->addWidget(m_description);
    return details;
}

// Leaves the name, the MAC and the Wi-Fi mark as built, so the new information must be for the
// same card.
void Network_CardItem::reload_information(const stu_netinfo& newinfo)
{
    m_card = newinfo;
    m_address->setText(m_card.address);
    m_netmask->setText(m_card.netmask);
    m_gateway->setText(m_card.gateway);
    m_description->setText(m_card.describe);
    m_unusedMark->setVisible(!m_card.use);
}

void Network_CardItem::chgHardWare(bool active)
{
    // The selector confines the style to the tile itself, so the labels inside don't get the
    // coloured edge.
    const QString style = QString("Network_CardItem{border-style:solid;background-color:rgb(110,110,110);border: 0px;"
                                  "border-left: 10px solid %1;}")
                              .arg(active ? "green" : "red");
    // Setting a style sheet makes Qt restyle the tile and its children, so repeated reports of the
    // same state are skipped.
    if (style != styleSheet())
        setStyleSheet(style);
}

void Network_CardItem::updateSpeed(const QString& speed)
{
    m_speed->setText(speed);
}

void Network_CardItem::slotChgCardInfo()
{
    Network_CardItem_SetDia dialog(m_card);
    cancelLongPress();
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Either button closes the dialog under the finger, whose lifting then reaches nobody.
    cancelLongPress();
    if (!accepted)
        return;
    // The labels still show the old values after this; they change with the next
    // reload_information().
    m_card = dialog.getNetINfo();
    // With the tile as context, the timer emits nothing if the tile is destroyed during the delay.
    QTimer::singleShot(saveDelay, this, &Network_CardItem::sigUpdateAll);
}

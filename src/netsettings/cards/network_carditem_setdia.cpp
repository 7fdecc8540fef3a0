/*
 * Shows one card's settings in controls and reads them back into a card. The constructor copies
 * the card and builds the rows, with the Wi-Fi rows first if the card needs them. getNetINfo()
 * overlays that copy with what the controls hold, so the caller decides after the dialog closes
 * whether to use the result. The controls of the Wi-Fi rows exist only for a Wi-Fi card, and both
 * building and reading test iswifi for that reason.
 */
#include "netsettings/cards/network_carditem_setdia.h"

#include "core/globals.h"
#include "netsettings/cards/networkmanager.h"
#include "uikit/controls/editip.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

namespace {

constexpr int captionWidth = 200;

// The items of the two choices.
enum { UseCard, DontUseCard };
// These values are positions in the lists given to createChoice(), so the order here and there
// must stay the same.
enum { StaticAddress, AutomaticAddress };

// The member pointer serves both to fill an editor and to read it back, so a row added here is
// handled in both directions.
constexpr struct {
    const char* title;
    const char* name;
    QString stu_netinfo::*field;
} addressRows[] = {
    {"IP :", "IPAddressEdite_IP", &stu_netinfo::address},
    {"子网掩码:", "IPAddressEdite_Mask", &stu_netinfo::netmask},
    {"默认网关:", "IPAddressEdite_Route", &stu_netinfo::gateway},
    {"默认DNS", "IPAddressEdite_DNS", &stu_netinfo::dns},
};

} // namespace

Network_CardItem_SetDia::Network_CardItem_SetDia(const stu_netinfo& card, QWidget* parent)
    : NetDialog("Net_Card Setting", Border::Outline, parent), m_card(card)
{
    auto* rows = new QVBoxLayout(content());
    // The rows start at the top, which leaves the keypads the most room.
    rows->setContentsMargins(20, 5, 20, 0);
    rows->setSpacing(10);
    if (m_card.iswifi)
        addWifiRows(*rows);
    addAddressRows(*rows);
    rows->addStretch();

    fitScreen({800, m_card.iswifi ? 800 : 500});
}

void Network_CardItem_SetDia::addWifiRows(QVBoxLayout& rows)
{
    QStringList networks = NetworkManager::getHotPoints(m_card.name);
    // The stored network is offered even if the scan missed it: with A and B found and C stored,
    // the list is A, B, C and index 2 is chosen. Without a stored name indexOf() gives -1, which
    // leaves the box with no choice.
    if (!m_card.hotname.isEmpty() && !networks.contains(m_card.hotname))
        networks << m_card.hotname;

    m_use = createChoice("QComboBox_pComUse", {"启用", "不启用"}, m_card.use ? UseCard : DontUseCard);
    m_hotName = createField("Edit_editHotName", m_card.hotname);
    QComboBox* found = createChoice("QComboBox_pLabHotName", networks, networks.indexOf(m_card.hotname));
    // textActivated comes only from a choice by the user, so filling the box doesn't touch the
    // name. The name field is what getNetINfo() reads, not the box.
    connect(found, &QComboBox::textActivated, m_hotName, &QLineEdit::setText);
    m_password = createField("Edit_editPasswd", m_card.passwd);
    m_password->setEchoMode(QLineEdit::Password);

    rows.addLayout(createRow({createCaption("是否启用该网卡:"), m_use}));
    rows.addLayout(createRow({createCaption("wifi名称:"), m_hotName, found}));
    rows.addLayout(createRow({createCaption("wifi密码:"), m_password}));
}

void Network_CardItem_SetDia::addAddressRows(QVBoxLayout& rows)
{
    m_mode = createChoice("QComboBox_pComTool", {"静态", "自动获取"}, m_card.isdhcp ? AutomaticAddress : StaticAddress);
    rows.addLayout(createRow({createCaption("连接方式: "), m_mode}));

    for (const auto& [title, name, field] : addressRows) {
        auto* editor = new EditIP(title, content());
        editor->setObjectName(name);
        editor->setTitleWidth(captionWidth);
        // The editor's width includes its title, so the caption width is added to the room for the
        // address.
        editor->setFixedWidth(captionWidth + byScreen(390, 306));
        editor->setAddress(m_card.*field);
        rows.addWidget(editor);
        // The content widget owns the editors; this list only remembers which field each one
        // edits.
        m_addresses.emplace_back(editor, field);
    }
}

QComboBox* Network_CardItem_SetDia::createChoice(const char* name, const QStringList& items, int chosen) const
{
    QComboBox* box = createComboBox(items);
    box->setObjectName(name);
    box->setFixedWidth(300);
    box->setCurrentIndex(chosen);
    return box;
}

Edit* Network_CardItem_SetDia::createField(const char* name, const QString& value) const
{
    Edit* edit = createEdit(value);
    edit->setObjectName(name);
    edit->setMaximumWidth(300);
    return edit;
}

QLabel* Network_CardItem_SetDia::createCaption(const QString& caption) const
{
    QLabel* label = createLabel(caption);
    label->setFixedWidth(captionWidth);
    return label;
}

stu_netinfo Network_CardItem_SetDia::getNetINfo() const
{
    // Starting from the copy preserves what has no control here, such as the name, the MAC and the
    // description.
    stu_netinfo card = m_card;
    card.isdhcp = m_mode->currentIndex() == AutomaticAddress;
    // The addresses are read back in automatic mode too, so they stay with the card.
    for (const auto& [editor, field] : m_addresses)
        card.*field = editor->getAddress();
    // For a wired card the three pointers below are null.
    if (card.iswifi) {
        card.use = m_use->currentIndex() == UseCard;
        card.hotname = m_hotName->text();
        card.passwd = m_password->text();
    }
    return card;
}

#include "netsettings/networksettingdialog.h"

#include "addonlink/cls_netmn.h"
#include "core/globals.h"
#include "core/texts.h"
#include "netsettings/cards/network_carditem.h"
#include "netsettings/cards/networkmanager.h"
#include "netsettings/cyclerecords/pelto_record_dia.h"
#include "netsettings/pingwindow.h"
#include "uikit/controls/editip.h"
#include "uikit/dialogs/c_type_com.h"
#include "uikit/longpress.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace {

constexpr std::chrono::seconds refreshPeriod{1};
constexpr int rowSpacing = 10;
constexpr QSize toolButtonSize{150, 50};

const char* statusText(LinkStatus status)
{
    switch (status) {
    case LinkStatus::NotRegistered: return "在服务器上未注册本机";
    case LinkStatus::NoServer: return "与服务器连接不成功";
    case LinkStatus::NoPeer: return "与qlx通讯不成功";
    case LinkStatus::SwitchedOff: return "未启动联网程序";
    default: return "连接成功";
    }
}

} // namespace

NetworkSettingDialog::NetworkSettingDialog(QWidget* parent)
    : NetDialog(text(Text::NetworkSettings, Language::SimplifiedChinese), Border::None, parent),
      m_network(NetworkManager::getInstance()),
      m_pingWindow(new PingWindow(content()))
{
    m_network.initnetcard(false);
    m_network.NDSpeed_Touch(true);
    ininconfig();

    auto* column = new QVBoxLayout;
    column->setSpacing(rowSpacing);
    addStatusRow(*column);
    addSettingRows(*column);
    addToolRows(*column);
    column->addStretch();

    auto* layout = new QHBoxLayout(content());
    layout->setContentsMargins(8, 20, 8, 0);
    layout->setSpacing(0);
    layout->addWidget(createTileArea());
    // The gap gives way on a narrow screen.
    layout->addSpacerItem(new QSpacerItem(byScreen(100, 10), 0, QSizePolicy::Maximum));
    layout->addLayout(column);
    layout->addStretch();
    fitScreen(sizeHint().expandedTo({1280, 960}));

    auto* refresh = new QTimer(this);
    connect(refresh, &QTimer::timeout, this, &NetworkSettingDialog::slotTimeout_ChKState);
    connect(refresh, &QTimer::timeout, this, &NetworkSettingDialog::slotTimeout_QLXState);
    refresh->start(refreshPeriod);
}

NetworkSettingDialog::~NetworkSettingDialog()
{
    m_network.NDSpeed_Touch(false);
}

QWidget* NetworkSettingDialog::createTileArea()
{
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins({});
    column->setSpacing(rowSpacing);
    for (const stu_netinfo& card : m_network.readNetInfo()) {
        auto* tile = new Network_CardItem(card, list);
        connect(tile, &Network_CardItem::sigUpdateAll, this, &NetworkSettingDialog::slotUpdateAll,
                Qt::QueuedConnection);
        column->addWidget(tile);
        m_tiles.insert(card.name, tile);
    }

    auto* area = new QScrollArea(content());
    area->setFixedWidth(byScreen(700, 600));
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setStyleSheet(C_Type_COM::getSlider());
    area->setWidget(list);
    return area;
}

void NetworkSettingDialog::addStatusRow(QVBoxLayout& column)
{
    m_linkStatus = createLabel({});
    m_linkStatus->setObjectName("lab_showstate");
    m_linkStatus->setStyleSheet("font-size:20px;color:lightblue;");
    m_linkStatus->setFixedWidth(240);

    QPushButton* apply = createPictureButton("./images/Rotate.png", {100, 50}, {60, 40}, content());
    apply->setObjectName("apply");
    connect(apply, &QPushButton::clicked, this, &NetworkSettingDialog::slotUpdateQLX);
    column.addLayout(createRow({m_linkStatus, apply}));
}

void NetworkSettingDialog::addSettingRows(QVBoxLayout& column)
{
    m_networking = new QCheckBox("是否启用大数据联网", content());
    m_networking->setChecked(m_config.worknetfunc);
    m_video = new QCheckBox("是否传输视频", content());
    m_video->setChecked(m_config.workvideo);

    m_deviceName = createEdit(m_config.devicename);
    m_deviceName->setObjectName("devicename");
    m_deviceName->setMaximumWidth(200);
    // Beside the address the caption would have no room on a narrow screen, so there it stands above.
    const QString addressCaption = "服务器地址:";
    m_serverAddress = new EditIP(isSmallScreen() ? QString() : addressCaption, content());
    m_serverAddress->setAddress(m_config.serveraddr);
    m_serverPort = createEdit(m_config.serverport);
    m_serverPort->setObjectName("serverport");
    m_serverPort->setMaximumWidth(100);

    column.addWidget(m_networking);
    column.addWidget(m_video);
    column.addLayout(createRow({createLabel("本机ID:"), m_deviceName}));
    if (isSmallScreen())
        column.addWidget(createLabel(addressCaption));
    column.addWidget(m_serverAddress);
    column.addLayout(createRow({createLabel("服务器端口:"), m_serverPort}));
}

void NetworkSettingDialog::addToolRows(QVBoxLayout& column)
{
    auto* ping = new QPushButton("Ping", content());
    ping->setFixedSize(toolButtonSize);
    connect(ping, &QPushButton::clicked, this, [this, ping] { startPing(*ping); });

    m_pingAddress = createEdit(m_serverAddress->getAddress());
    m_pingAddress->setObjectName("pingaddress");
    m_pingAddress->setFixedSize(byScreen(400, 230), toolButtonSize.height());
    connect(m_serverAddress, &EditIP::textchange, m_pingAddress, &QLineEdit::setText);

    m_recordsButton = new QPushButton("周期记录", content());
    m_recordsButton->setFixedSize(toolButtonSize);
    connect(m_recordsButton, &QPushButton::clicked, this, &NetworkSettingDialog::runCycleRecords);

    column.addLayout(createRow({ping, m_pingAddress}));
    column.addWidget(m_recordsButton);
}

void NetworkSettingDialog::slotTimeout_ChKState()
{
    const QMap<QString, stu_speedinfo> records = m_network.speedRecords();
    for (auto record = records.begin(); record != records.end(); ++record) {
        if (Network_CardItem* tile = m_tiles.value(record.key())) {
            tile->chgHardWare(record->active);
            tile->updateSpeed(record->speedText);
        }
    }
}

void NetworkSettingDialog::slotTimeout_QLXState()
{
    m_linkStatus->setText(statusText(CLS_NETMN::instance().isAllowSnd()));
}

void NetworkSettingDialog::slotUpdateAll()
{
    std::vector<stu_netinfo> edited;
    for (const Network_CardItem* tile : qAsConst(m_tiles))
        edited.push_back(tile->card());
    if (!NetworkManager::writeCardFiles(edited))
        warnOfFailedSave();

    m_network.initnetcard(true);
    for (const stu_netinfo& applied : m_network.readNetInfo()) {
        if (Network_CardItem* tile = m_tiles.value(applied.name))
            tile->reload_information(applied);
    }
}

void NetworkSettingDialog::slotUpdateQLX()
{
    m_config.worknetfunc = m_networking->isChecked();
    m_config.workvideo = m_video->isChecked();
    m_config.devicename = m_deviceName->text();
    m_config.serveraddr = m_serverAddress->getAddress();
    m_config.serverport = m_serverPort->text();
    const bool stored = m_config.store();

    CLS_NETMN& link = CLS_NETMN::instance();
    link.setWorkTask(m_config.worknetfunc, m_config.workvideo);
    link.InitStart();
    if (!stored)
        warnOfFailedSave();
}

// The answers go below the last button of the column, where they cover nothing. On a low screen the window is
// lower, and on a narrow one narrower, than it would be.
void NetworkSettingDialog::startPing(const QWidget& button)
{
    constexpr int margin = 5;
    constexpr int narrowest = 300;
    const int top = m_recordsButton->geometry().bottom() + 1 + rowSpacing;
    const int left = std::min(button.x(), content()->width() - narrowest - margin);
    m_pingWindow->fitInto({content()->width() - left - margin, content()->height() - top - margin});
    m_pingWindow->move(left, top);
    m_pingWindow->ping(m_pingAddress->text());
}

void NetworkSettingDialog::runCycleRecords()
{
    Pelto_Record_Dia dialog;
    const bool accepted = dialog.exec() == QDialog::Accepted;
    cancelLongPress();
    if (accepted && !dialog.save())
        warnOfFailedSave();
}

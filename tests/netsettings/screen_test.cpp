/*
 * Drives the network settings screen by touch and checks what reaches the labels, the files and
 * the tools. A test prepares files and scripted tool answers first, then calls open, which builds
 * the screen on top of the link, card and record objects held by the fixture. Dialogs are answered
 * by handlers registered before the tap that opens them. Results that come later are awaited with
 * waitUntil before files and tool calls are compared.
 */
#include "netfixture.h"

#include "addonlink/cls_netmn.h"
#include "core/globals.h"
#include "netsettings/cards/network_carditem.h"
#include "netsettings/cards/network_carditem_setdia.h"
#include "netsettings/cyclerecords/pelto_record_dia.h"
#include "netsettings/networksettingdialog.h"
#include "rig/addonpeer.h"
#include "rig/privateloopback.h"
#include "support/finger.h"
#include "uikit/controls/editip.h"
#include "uikit/pads/numcharinput.h"

#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

namespace {

constexpr char configFile[] = "ved_adi/config.json";

class NetworkScreen : public NetFixture {
protected:
    // The screen is built here and not with the fixture, so that a test can first change the files
    // and scripts it starts from.
    void open()
    {
        screen.emplace();
        finger::showWindow(&*screen);
    }

    // The cards are in the order of their names.
    Network_CardItem* tile(int index) const { return screen->findChildren<Network_CardItem*>().at(index); }

    // Opens the card's dialog from its tile, lets edit change it and presses the button named by
    // closeWith. The handler refers to this function's locals, so the function waits until it has
    // run. A failed wait ends this helper but not the calling test.
    void editCard(int index, const std::function<void(Network_CardItem_SetDia&)>& edit, const QString& closeWith)
    {
        bool closed = false;
        user.willHandle<Network_CardItem_SetDia>([&](Network_CardItem_SetDia& dialog) {
            edit(dialog);
            finger::tapButton(&dialog, closeWith);
            closed = true;
        });
        finger::tap(tile(index)->findChild<QPushButton*>());
        ASSERT_TRUE(waitUntil([&] { return closed; }));
    }

    static QString shown(const QWidget* within, const char* label) { return within->findChild<QLabel*>(label)->text(); }
    // The first card in the file. After a save that is eth0 in the wired file, although the
    // fixture wrote eth1 first.
    static QJsonValue card(const QString& file) { return jsonOf(file).value("netcard_info")[0]; }
    void apply() { finger::tap(screen->findChild<QPushButton*>("apply")); }

    CLS_NETMN link;
    NetworkManager network;
    Pelto_Record_Manager records;
    // Declared last and so destroyed first, while the link and both managers still exist.
    std::optional<NetworkSettingDialog> screen;
};

TEST_F(NetworkScreen, AnEditedCardIsWrittenAndAppliedButACancelledOneIsNot)
{
    open();
    const auto setThirdPart = [](const QString& digits) {
        return [digits](QDialog& dialog) {
            finger::type(dialog.findChild<EditIP*>("IPAddressEdite_IP")->field(2), digits);
        };
    };
    editCard(1, setThirdPart("9"), "取消");
    editCard(0, setThirdPart("7"), "确定");
    ASSERT_TRUE(waitUntil([&] { return shown(tile(0), "labip") == "192.168.7.110"; }));

    // One call for two edits: the cancelled one must not run the script.
    EXPECT_EQ(rig::toolCalls("python3").size(), 1u);
    // Saving folds describe_netplan into describe and writes out isdhcp and iswifi, which the
    // original entry did not have.
    EXPECT_EQ(card(wiredFile).toObject(), QJsonDocument::fromJson(R"json({
        "name": "eth0", "address": "192.168.7.110", "netmask": "255.255.255.0", "gateway": "192.168.100.254",
        "dns": "8.8.8.8", "mac": "00:1a:2b:3c:4d:5e", "describe": "LAN(static)", "status": "up", "isdhcp": false,
        "iswifi": false})json")
                                              .object());
    EXPECT_EQ(shown(tile(1), "labip"), "10.0.0.2");
    EXPECT_EQ(card(wifiFile)["passwd"].toString(), "secret");
}

TEST_F(NetworkScreen, AWifiCardJoinsAScannedNetworkAndItsFileIsPrivate)
{
    // A name heard twice is offered once and an empty one not at all. With the card's own network,
    // Hall, that makes two entries, and Hall is selected although it was not heard.
    rig::scriptTool("iwlist",
                    {"wlan0  Scan completed :\n   ESSID:\"Office 2\"\n   ESSID:\"\"\n   ESSID:\"Office 2\"\n"});
    open();
    EXPECT_TRUE(tile(2)->findChild<QLabel*>("labuse")->isVisible());
    editCard(
        2,
        [](QDialog& dialog) {
            auto* networks = dialog.findChild<QComboBox*>("QComboBox_pLabHotName");
            EXPECT_EQ(networks->count(), 2);
            EXPECT_EQ(networks->currentText(), "Hall");
            // Entry 0 is Office 2. The first entries of the next two boxes put the card in use and
            // turn DHCP off, as the label and the file show below.
            finger::choose(networks, 0);
            finger::choose(dialog.findChild<QComboBox*>("QComboBox_pComUse"), 0);
            finger::choose(dialog.findChild<QComboBox*>("QComboBox_pComTool"), 0);
            finger::type(dialog.findChild<Edit*>("Edit_editPasswd"), "new1");
        },
        "确定");
    ASSERT_TRUE(waitUntil([&] { return !tile(2)->findChild<QLabel*>("labuse")->isVisible(); }));

    EXPECT_EQ(rig::toolCalls("iwlist"), (std::vector{QStringList{"wlan0", "scan"}}));
    EXPECT_EQ(card(wifiFile)["hotname"].toString(), "Office 2");
    EXPECT_EQ(card(wifiFile)["passwd"].toString(), "new1");
    EXPECT_EQ(card(wifiFile)["isdhcp"], false);
    // The file holds the Wi-Fi password, so neither the group nor others may read it.
    EXPECT_FALSE(QFile::permissions(wifiFile) & (QFile::ReadGroup | QFile::ReadOther));
}

TEST_F(NetworkScreen, ATileShowsThatItsCardReceives)
{
    rig::scriptTool("ifconfig", {"eth1: flags=4163<UP,BROADCAST,RUNNING,MULTICAST>  mtu 1500\n\n"});
    open();
    // A rate needs two readings. If the table changed before the first one, 5120 would become the
    // starting count and no speed would appear.
    ASSERT_TRUE(waitUntil([&] { return network.speedRecords().value("eth1").receivedBytes.has_value(); }));
    // Both cards receive 5120 bytes, which is 2.00kb/s, but ifconfig reports just eth1 as up, so
    // the stripe of eth0 stays red.
    setInterfaces({"eth0", "eth1"}, 5120);

    ASSERT_TRUE(waitUntil([&] { return shown(tile(1), "labspeed") == "2.00kb/s"; }));
    const auto stripe = [&](int index) { return tile(index)->grab().toImage().pixelColor(4, 60); };
    EXPECT_EQ(stripe(1), QColor("green"));
    EXPECT_EQ(stripe(0), QColor("red"));
}

TEST_F(NetworkScreen, ApplyStoresTheAddOnSettingsAndStartsTheLink)
{
    rig::usePrivateLoopback();
    const rig::AddOnPeer peer;
    // The file has a key the screen does not know, own, and a port that is a number. The first
    // must survive the save, and the second is replaced by the string "10432".
    writeFile(configFile, R"({"devicename": "M", "serveraddr": "127.0.0.1", "serverport": 1, "own": [1],
                             "videoapp_dir": "/elsewhere/"})");
    open();
    const auto statusBecomes = [&](const char* status) {
        return waitUntil([&] { return shown(&*screen, "lab_showstate") == status; });
    };
    EXPECT_TRUE(statusBecomes("未启动联网程序"));

    finger::tapButton(&*screen, "是否启用大数据联网");
    // Typing here adds to the text, so M becomes M7.
    finger::type(screen->findChild<Edit*>("devicename"), "7");
    apply();

    EXPECT_EQ(jsonOf(configFile), QJsonDocument::fromJson(R"({
        "devicename": "M7", "serveraddr": "127.0.0.1", "serverport": "10432", "device_worknetfunc": true,
        "device_workvideo": false, "own": [1], "videoapp_dir": "/elsewhere/",
        "workspace": "/root/zad-ORO/ved_adi/workspace/"})")
                                      .object());
    EXPECT_TRUE(statusBecomes("连接成功"));
}

TEST_F(NetworkScreen, ADamagedSettingsFileIsKeptAside)
{
    // The closing brace is missing, so the file cannot be parsed.
    writeFile(configFile, R"({"own": "precious")");
    open();
    apply();

    // A fresh file takes its place. It has the keys of the previous test except own, which could
    // not be read, while the copy kept aside still has the old text byte for byte.
    EXPECT_EQ(jsonOf(configFile).size(), 7);
    const QStringList kept = QDir("ved_adi").entryList({"config.json.*"});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(fileContent("ved_adi/" + kept.first()), R"({"own": "precious")");
    EXPECT_EQ(user.messages, QStringList());
}

TEST_F(NetworkScreen, EveryFailedWriteIsReported)
{
    // The screen opens while the files are still intact, so that the failures come from writing
    // and not from loading.
    open();
    // Nothing can be written below a plain file.
    QDir("ved_adi").removeRecursively();
    writeFile("ved_adi", "");
    QFile::remove(wifiFile);
    // A folder in the place of the Wi-Fi file cannot be overwritten. The card edited below is a
    // wired one, so its report shows that saving it writes the Wi-Fi file as well.
    QDir().mkpath(wifiFile);

    apply();
    EXPECT_EQ(rig::toolCalls("killall").size(), 2u) << "the switches are applied all the same";
    user.willHandle<Pelto_Record_Dia>([](QDialog& dialog) { finger::tapButton(&dialog, "确定"); });
    finger::tapButton(&*screen, "周期记录");
    editCard(
        0, [](QDialog&) {}, "确定");

    ASSERT_TRUE(waitUntil([&] { return !rig::toolCalls("python3").empty(); }));
    // One message each for the add-on settings, the record settings and the cards.
    EXPECT_EQ(user.messages.count(text(Text::ParametersNotSaved)), 3);
}

TEST_F(NetworkScreen, PingFollowsTheServerAddressAndNeverTakesAnOption)
{
    rig::scriptTool("ping", {"64 bytes\nagain\n"});
    open();
    const auto pingAnswers = [&] {
        finger::tapButton(&*screen, "Ping");
        const auto* window = screen->findChild<QTextBrowser*>();
        return waitUntil([&] { return window->isVisible() && window->toPlainText() == "64 bytes\nagain"; });
    };

    // Typing the first part of the server address also fills the ping address, with the other
    // parts as 0.
    finger::type(screen->findChild<EditIP*>()->field(0), "127");
    EXPECT_TRUE(pingAnswers());
    // Text that starts with a dash goes behind "--", so ping reads it as a host name and not as an
    // option.
    screen->findChild<Edit*>("pingaddress")->setText("-f");
    EXPECT_TRUE(pingAnswers());
    EXPECT_EQ(rig::toolCalls("ping"), (std::vector<QStringList>{{"127.0.0.0"}, {"--", "-f"}}));

    // The keypad comes up where the answers are, and must lie over them.
    finger::tap(screen->findChild<Edit*>("pingaddress"));
    // childAt gives the topmost widget at that point. It must be something inside the keypad,
    // which it would not be if the answers lay on top.
    EXPECT_TRUE(gpNumCharPad->isAncestorOf(screen->childAt(gpNumCharPad->mapTo(&*screen, {400, 110}))));
}

TEST_F(NetworkScreen, OnTheSmallScreenThePingAndTheCardDialogCoverNothingThatCanBePressed)
{
    useScreen(smallScreen);
    rig::scriptTool("ping", {"64 bytes\n"});
    open();
    finger::tapButton(&*screen, "Ping");
    const QWidget* answers = screen->findChild<QTextBrowser*>()->parentWidget();
    ASSERT_TRUE(answers->isVisible());
    // Both rectangles are brought into the screen's coordinates, because the widgets have
    // different parents.
    const QRect covered(answers->mapTo(&*screen, QPoint()), answers->size());
    EXPECT_TRUE(screen->rect().contains(covered));
    std::vector<const QWidget*> pressable{finger::findButton(&*screen, "周期记录")};
    for (int index = 0; index < 3; ++index)
        pressable.push_back(tile(index)->findChild<QPushButton*>());
    for (const QWidget* widget : pressable)
        EXPECT_FALSE(covered.intersects({widget->mapTo(&*screen, QPoint()), widget->size()}));

    editCard(
        2, [&](QDialog& dialog) { EXPECT_EQ(dialog.geometry(), QRect({}, smallScreen)); }, "取消");
}

TEST_F(NetworkScreen, TheRecordSettingsAreSavedOnlyWhenAccepted)
{
    open();
    for (const QString closeWith : {"取消", "确定"}) {
        // Checked at the start of both rounds, so the second look shows that the cancelled dialog
        // changed nothing, even though 修改 was pressed in it.
        EXPECT_EQ(records.settings().holenum, "2");
        user.willHandle<Pelto_Record_Dia>([&](QDialog& dialog) {
            finger::type(dialog.findChild<Edit*>("holenum"), "16");
            // Entry 1 is the address of eth1, which is saved as lastIP.
            finger::choose(dialog.findChild<QComboBox*>(), 1);
            finger::tapButton(&dialog, "修改");
            finger::tapButton(&dialog, closeWith);
        });
        finger::tapButton(&*screen, "周期记录");
    }
    EXPECT_EQ(jsonOf("ved_adi/pelto_record.json"),
              (QJsonObject{{"machineID", "A01"}, {"productID", "P01"}, {"holenum", "16"}, {"lastIP", "10.0.0.2"}}));
}

TEST_F(NetworkScreen, TheDialogsFitASmallScreen)
{
    // Set before the dialogs are built, as they are measured without being shown.
    gShowW = 1024;
    gShowH = 768;
    NetworkSettingDialog settings;
    Network_CardItem_SetDia wifiCard(network.readNetInfo()["wlan0"]);
    Pelto_Record_Dia cycleRecords;
    for (const QDialog* dialog : std::initializer_list<QDialog*>{&settings, &wifiCard, &cycleRecords}) {
        // The first check holds if the dialog is no larger than the screen, the second if it is no
        // smaller than its contents need.
        EXPECT_EQ(dialog->size().boundedTo({gShowW, gShowH}), dialog->size());
        EXPECT_EQ(dialog->minimumSizeHint().expandedTo(dialog->size()), dialog->size());
    }
}

} // namespace

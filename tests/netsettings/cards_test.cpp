/*
 * Checks how NetworkManager builds its list of cards from the description files and the interface
 * table, how single cards are converted from and to JSON, and how SpeedRecords turns byte counters
 * into shown rates. The card tests change the files that NetFixture wrote and then ask the manager
 * again. The conversions and the speeds need no fixture, since they work on values and text passed
 * in directly.
 */
#include "netfixture.h"

#include <QFile>

namespace {

using Cards = NetFixture;

TEST_F(Cards, OnlyCardsWhoseInterfaceIsPresentAreLoaded)
{
    // The same manager and report file serve all four cases. The case that loads nothing has to be
    // last, because it expects the report to be gone and nothing writes it again.
    const QString noCards = "无法找到网卡信息 请联系开发人员!!";
    const QString reportFile = platform::hostPath("/etc/network/pyreport.txt");
    const struct {
        QStringList interfaces;
        QStringList loaded;
        QString error;
    } cases[] = {
        {{"lo", "eth0", "eth1", "wlan0"}, {"eth0", "eth1", "wlan0"}, ""},
        {{"eth0", "eth1"}, {"eth0", "eth1"}, ""},
        {{"eth1", "wlan0"}, {"eth1", "wlan0"}, "Warning: Number of nics Changed"},
        {{"wlan0"}, {}, noCards},
    };
    NetworkManager manager;
    writeFile(reportFile, "report");
    for (const auto& [interfaces, loaded, error] : cases) {
        setInterfaces(interfaces);
        EXPECT_EQ(manager.initnetcard(false), !loaded.isEmpty());
        // The wired file lists eth1 before eth0, so the expected keys also show that the cards are
        // sorted by name.
        EXPECT_EQ(manager.readNetInfo().keys(), loaded);
        EXPECT_EQ(manager.lastError(), error);
        EXPECT_EQ(QFile::exists(reportFile), !loaded.isEmpty());
    }
    EXPECT_TRUE(rig::toolCalls().empty());
}

TEST_F(Cards, WithoutAWiredFileTheScriptRunsAndTheOldListStays)
{
    writeFile(wifiFile, R"({"netcard_info": [{"name": "eth0", "iswifi": true}]})");
    NetworkManager manager;
    EXPECT_FALSE(manager.readNetInfo()["eth0"].iswifi) << "a card in both files is wired";

    QFile::remove(wiredFile);
    EXPECT_FALSE(manager.initnetcard(false));
    EXPECT_EQ(rig::toolCalls(), (std::vector{QStringList{"python3", "./ved_adi/tarnmv20_upnetcard.py"}}));
    // The two are eth0, which both files name but which counts once, and eth1.
    EXPECT_EQ(manager.readNetInfo().size(), 2);
}

TEST(CardObjects, ValuesOfTheWrongTypeAndWifiKeysOfAWiredCardAreDropped)
{
    // A value of the wrong type gives way to the default: the string "false" leaves use at true,
    // the number 1 leaves isdhcp at false.
    const stu_netinfo wifi = NetworkManager::json2stu({{"iswifi", true}, {"use", "false"}, {"isdhcp", 1}, {"dns", 8}});
    EXPECT_TRUE(wifi.use);
    EXPECT_FALSE(wifi.isdhcp);
    EXPECT_EQ(wifi.dns, "");

    const QJsonObject wired = NetworkManager::stu2json(
        NetworkManager::json2stu({{"passwd", "x"}, {"describe", "LAN"}, {"describe_netplan", "DHCP"}}));
    EXPECT_EQ(wired.keys().join(' '), "address describe dns gateway isdhcp iswifi mac name netmask status");
    EXPECT_EQ(wired["describe"].toString(), "LAN(DHCP)");
}

TEST(Speeds, FollowTheCountersOfTheCardsThatAreUp)
{
    SpeedRecords speeds;
    speeds.takeLinkStates("eth0: flags=4163<UP,BROADCAST,RUNNING,MULTICAST>  mtu 1500\n        inet 10.0.0.2\n\n"
                          "eth1: flags=4098<BROADCAST,MULTICAST>  mtu 1500\n\n"
                          "lo: flags=73<UP,LOOPBACK,RUNNING>  mtu 65536\n\n");
    // The count starts above what 32 bits hold, 4,294,967,295.
    qint64 count = 5'000'000'000;
    const auto read = [&](qint64 received) {
        count += received;
        speeds.takeReading(QString("    lo: 1 1\n  eth0: %1 7 0\n  eth1: %1 7 0\n").arg(count));
        const stu_speedinfo record = speeds.byCard()["eth0"];
        return record.speedText + (record.active ? " active" : "");
    };

    // The rates divide by 2.5: 3932160 / 2.5 is 1572864, or 1.5 * 1024 * 1024. The next,
    // 1048574.8, is just short of a megabyte, so it stays in kb and rounds to 1024.00. A counter
    // that falls gives zero, and the next rate counts from the lower value.
    const std::pair<qint64, const char*> readings[] = {
        {0, "0 kb/s"},
        {3932160, "1.50mb/s active"},
        {2621437, "1024.00kb/s active"},
        {0, "0.00b/s"},
        {5120, "2.00kb/s active"},
        {-4000, "0.00b/s"},
        {1280, "512.00b/s active"},
    };
    for (const auto& [received, shown] : readings)
        EXPECT_EQ(read(received), shown);
    EXPECT_EQ(speeds.byCard().keys(), QStringList{"eth0"});

    speeds.startRun();
    EXPECT_EQ(read(99'999'999), "512.00b/s active") << "the first reading of a run gives no rate";
    // Without RUNNING in its flags the card is no longer active, although it is still UP.
    speeds.takeLinkStates("eth0: flags=4099<UP,BROADCAST,MULTICAST>  mtu 1500\n\n");
    EXPECT_FALSE(speeds.byCard()["eth0"].active);
}

} // namespace

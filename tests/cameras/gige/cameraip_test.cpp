/*
 * Tests how misplaced GigE cameras are found and given an address in the panel's subnet, over real
 * sockets between two network namespaces. A GigeResponder plays the camera: its script turns a
 * received command into answers built by discoveryAck and forceIpAck. The code under test
 * broadcasts from the panel's side, and the tests judge its return values and the last command
 * that the responder recorded. Init and a successful RefreshDevList, both done by finds, come
 * before calls that take a camera's index.
 */
#include "cameras/gige/cameraip.h"

#include "cameranetwork.h"
#include "platform/host.h"
#include "support/printers.h"
#include "support/sandbox.h"

#include <QHostAddress>
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using Datagrams = std::vector<QByteArray>;

Ipv4 ipv4(const char* dotted)
{
    return QHostAddress(dotted).toIPv4Address();
}

// Builds a 256-byte answer with the MAC at 18, and the address and mask in network byte order at
// 44 and 60. The MAC differs in its last byte alone, which is what tells the cameras of one script
// apart. Replacing as many bytes as are inserted keeps the length.
QByteArray discoveryAck(char macEnd, const char* address, const char* mask, const QByteArray& maker = "F622-A")
{
    QByteArray answer(256, 0);
    answer[3] = 0x03;
    answer.replace(18, 6, QByteArray::fromHex("0203040506") + macEnd);
    qToBigEndian(ipv4(address), answer.data() + 44);
    qToBigEndian(ipv4(mask), answer.data() + 60);
    return answer.replace(176, maker.size(), maker);
}

// The status is hex text but the request id is raw bytes, copied from the command. Together they
// make eight bytes.
QByteArray forceIpAck(const QByteArray& status, const QByteArray& requestId)
{
    return QByteArray::fromHex(status + "f0090000") + requestId;
}

bool isDiscovery(const QByteArray& command)
{
    return command.size() == 8 && command.startsWith(QByteArray::fromHex("421100020000"));
}

// One camera at 192.168.1.20. Answers that don't belong to the command precede the real one, and say the opposite.
GigeResponder::Script misplacedCamera(bool agrees)
{
    return [agrees](const QByteArray& command) -> Datagrams {
        if (isDiscovery(command))
            return {discoveryAck(1, "192.168.1.20", "255.255.255.0")};
        const QByteArray verdict = agrees ? "0000" : "8006";
        const QByteArray opposite = agrees ? "8006" : "0000";
        // The first answer carries a foreign request id and the second is one byte short. Code
        // that skipped either check would take the opposite verdict for the camera's own.
        return {forceIpAck(opposite, "\x7f\x7f"), forceIpAck(opposite, command.mid(6, 2)).left(7),
                forceIpAck(verdict, command.mid(6, 2))};
    };
}

// While it lives, the calling thread may open no raw socket.
class WithoutRawSockets {
public:
    WithoutRawSockets()
    {
        syscall(SYS_capget, &m_header, m_kept);
        __user_cap_data_struct reduced[2] = {m_kept[0], m_kept[1]};
        // Just the effective set loses the capability. It stays in the permitted set, so the
        // destructor can raise it again.
        reduced[CAP_TO_INDEX(CAP_NET_RAW)].effective &= ~CAP_TO_MASK(CAP_NET_RAW);
        syscall(SYS_capset, &m_header, reduced);
    }
    ~WithoutRawSockets() { syscall(SYS_capset, &m_header, m_kept); }

private:
    // Version 3 splits the capabilities over two structures, hence the arrays of two. Process id 0
    // means the calling thread.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_kept[2]{};
};

class AddressRepair : public testing::Test {
protected:
    void SetUp() override
    {
        if (!network.exists())
            GTEST_SKIP() << "This process may not make network namespaces";
        writeFile(platform::hostPath("/etc/interfaces"), QByteArray("lo\n") + CameraNetwork::panelCard + "\n");
    }

    // A busy test machine can miss the time that the cameras have to answer, so this asks until they did.
    bool finds(int cameras)
    {
        return config.Init() && waitUntil([&] { return config.RefreshDevList() == cameras; });
    }

    Sandbox sandbox;
    // A /29 leaves the host numbers 1 to 6, and the panel has 1, so a camera can get 2 to 6.
    CameraNetwork network{"10.0.0.1/29"};
    CIpConfig config;
};

TEST_F(AddressRepair, MovesAMisplacedCameraIntoTheSubnet)
{
    const GigeResponder camera(network, misplacedCamera(/*agrees*/ true));

    ASSERT_TRUE(waitUntil([] { return RepairAllCameraIP() == 1; }));

    const QByteArray command = camera.commands().back();
    // 64 bytes are a header of 8 and the 0x38 = 56 bytes that it announces. The camera's MAC
    // follows at 8, the new address at 14 and the mask at 18.
    ASSERT_EQ(command.size(), 64);
    EXPECT_EQ(command.left(6).toHex(), "4211f0080038");
    EXPECT_EQ(command.mid(8, 9).toHex(' '), "02 03 04 05 06 01 0a 00 00");
    EXPECT_TRUE(command[17] >= 2 && command[17] <= 6) << "not a host number of the subnet, or the panel's own";
    EXPECT_EQ(command.mid(18), QByteArray::fromHex("fffffff8 00000000 0001") + QByteArray(36, 0));
}

TEST_F(AddressRepair, ACameraThatRefusesIsNotMoved)
{
    const GigeResponder camera(network, misplacedCamera(/*agrees*/ false));
    ASSERT_TRUE(finds(1));
    EXPECT_FALSE(config.AutoSetIpAddr(0));
    // The long command proves that the change was requested, so the failure comes from the
    // camera's refusal.
    EXPECT_EQ(camera.commands().back().size(), 64);
}

TEST_F(AddressRepair, LeavesTheCameraAloneWhenEveryAddressIsTaken)
{
    for (int host = 2; host <= 6; ++host)
        network.occupy(QString("10.0.0.%1").arg(host));
    const GigeResponder camera(network, misplacedCamera(/*agrees*/ true));
    ASSERT_TRUE(finds(1));

    EXPECT_FALSE(config.AutoSetIpAddr(0));
    // With a discovery as the last command, no change of address was sent.
    EXPECT_TRUE(isDiscovery(camera.commands().back()));
}

TEST_F(AddressRepair, LeavesTheCameraAloneWhenNobodyCanBeAskedWhetherAnAddressIsTaken)
{
    const GigeResponder camera(network, misplacedCamera(/*agrees*/ true));
    ASSERT_TRUE(finds(1));

    const WithoutRawSockets withoutRawSockets;
    EXPECT_FALSE(config.AutoSetIpAddr(0));
    EXPECT_TRUE(isDiscovery(camera.commands().back()));
}

TEST_F(AddressRepair, ListsEachOfOurCamerasOnceAndJudgesItsAddress)
{
    const GigeResponder cameras(network, [](const QByteArray&) -> Datagrams {
        // Seven answers make four cameras: the foreign maker and the one cut to 200 bytes drop
        // out, and the repeated MAC counts once.
        return {discoveryAck(7, "192.168.1.20", "255.255.255.0", "other"),
                discoveryAck(8, "192.168.1.20", "255.255.255.0").left(200),
                discoveryAck(1, "10.0.0.3", "255.255.255.248"),
                discoveryAck(1, "10.0.0.3", "255.255.255.248"),
                discoveryAck(2, "10.0.0.1", "255.255.255.248"),
                discoveryAck(3, "10.0.1.7", "255.255.0.0"),
                discoveryAck(4, "10.0.1.7", "255.255.255.0")};
    });
    ASSERT_TRUE(finds(4));

    EXPECT_TRUE(config.IsDevIPValid(0));
    EXPECT_FALSE(config.IsDevIPValid(1)) << "it has the panel's own address";
    EXPECT_TRUE(config.IsDevIPValid(2)) << "each side goes by its own mask";
    EXPECT_FALSE(config.IsDevIPValid(3));
    EXPECT_FALSE(config.IsDevIPValid(4)) << "there is no such camera";
}

TEST_F(AddressRepair, UsesOnlyPermittedInterfaces)
{
    EXPECT_EQ(RepairAllCameraIP(), 0);
    writeFile(platform::hostPath("/etc/interfaces"), "lo\n");
    // Zero means that no camera was moved, -1 that no permitted interface was left to search.
    EXPECT_EQ(RepairAllCameraIP(), -1);
}

} // namespace

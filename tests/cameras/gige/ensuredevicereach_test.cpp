/*
 * Tests the repair of camera addresses that happens during discovery, where ping tells whether an
 * address is taken. A test first decides how ping behaves, then afterDiscovery creates one camera,
 * runs CheckCameraID and returns the address, mask and gateway now in its camera.json. A camera
 * left alone has no gateway there, so its result ends with the mask.
 */
#include "cameras/discovery/discovery.h"
#include "platform/host.h"
#include "rig/foldercamera.h"
#include "rig/standintools.h"
#include "support/panelfixture.h"

#include <QDir>
#include <QJsonDocument>

namespace {

class MvsAddressRepair : public PanelFixture {
protected:
    // The address, mask and gateway that a camera behind the interface 10.0.0.5 has after discovery.
    QString afterDiscovery(const QString& address, const QString& mask = "255.255.255.0",
                           const QString& maker = "Hikrobot")
    {
        QDir cameras(platform::hostPath("/dev/cameras"));
        cameras.removeRecursively();
        const rig::FolderCamera camera(
            "CAM000000001", cv::Mat::zeros(48, 64, CV_8UC1), rig::Family::Mvs,
            {{"address", address}, {"mask", mask}, {"hostAddress", "10.0.0.5"}, {"manufacturer", maker}});

        CheckCameraID();

        const QString folder = cameras.filePath(cameras.entryList(QDir::Dirs | QDir::NoDotAndDotDot).value(0));
        const QJsonDocument keys = QJsonDocument::fromJson(fileContent(folder + "/camera.json"));
        return QStringList({keys["address"].toString(), keys["mask"].toString(), keys["gateway"].toString()})
            .join(' ')
            .trimmed();
    }

    // The pattern is one of a shell's case statement.
    static void answerPingsTo(const QByteArray& pattern)
    {
        rig::removeTool("ping");
        const QString ping = platform::hostPath("/bin/ping");
        writeFile(ping, "#!/bin/sh\ncase $1 in " + pattern + ") echo ttl=64;; *) exit 1;; esac\n");
        QFile::setPermissions(ping, QFile::ReadOwner | QFile::ExeOwner);
    }
};

TEST_F(MvsAddressRepair, GivesAMisplacedCameraTheNearestFreeNumber)
{
    answerPingsTo("10.0.0.2[01]|10.0.0.25[34]");
    // The camera keeps its host number if possible, and higher numbers are tried before lower
    // ones: 20 and 21 are taken, so it gets 22 although 19 is free. From 253 nothing is left
    // above, so the search turns down to 252.
    EXPECT_EQ(afterDiscovery("192.168.1.20"), "10.0.0.22 255.255.255.0 10.0.0.254");
    EXPECT_EQ(afterDiscovery("192.168.1.253"), "10.0.0.252 255.255.255.0 10.0.0.254");
    EXPECT_EQ(afterDiscovery("192.168.1.0"), "10.0.0.1 255.255.255.0 10.0.0.254");
    // Host number 200 does not fit a /25, whose last one is 126.
    EXPECT_EQ(afterDiscovery("192.168.1.200", "255.255.255.128"), "10.0.0.126 255.255.255.128 10.0.0.254");
    // Already in the subnet, so it stays even though this address answers pings.
    EXPECT_EQ(afterDiscovery("10.0.0.20"), "10.0.0.20 255.255.255.0");
    EXPECT_EQ(afterDiscovery("192.168.1.20", "255.255.255.0", "Another maker"), "192.168.1.20 255.255.255.0");
}

TEST_F(MvsAddressRepair, LeavesTheCameraAloneUnlessAnAddressIsKnownToBeFree)
{
    rig::scriptTool("ping", {"ping: socket: Operation not permitted", 2});
    EXPECT_EQ(afterDiscovery("192.168.1.20"), "192.168.1.20 255.255.255.0");
    // A ping that cannot run says nothing about the address, and the search ends after this one
    // call.
    EXPECT_EQ(rig::toolCalls("ping"), std::vector{QStringList({"10.0.0.20", "-w", "1"})});

    rig::removeTool("ping");
    EXPECT_EQ(afterDiscovery("192.168.1.20"), "192.168.1.20 255.255.255.0");

    answerPingsTo("*");
    EXPECT_EQ(afterDiscovery("192.168.1.20", "255.255.255.240"), "192.168.1.20 255.255.255.240");
}

} // namespace

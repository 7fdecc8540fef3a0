/*
 * Checks which cameras a search finds, in which order, and how stored serial numbers then decide
 * the slots. The search fills the global camera list, which found() turns into short strings,
 * while the slot test tells its cameras apart by brightness after a fresh start.
 */
#include "devicefixture.h"

#include "cameras/discovery/serialnumbers.h"
#include "core/credentials.h"
#include "platform/host.h"

namespace {

using rig::Family;

class Discovery : public DeviceFixture {
protected:
    static QStringList found()
    {
        CheckCameraID();
        QStringList cameras;
        for (const cameraInfo& camera : qAsConst(cameraList))
            cameras << QString("%1/%2 %3%4")
                           .arg(int(camera.type))
                           .arg(camera.index)
                           .arg(camera.serialNumber, camera.address);
        return cameras;
    }
};

} // namespace

TEST_F(Discovery, SearchesTheEnabledFamiliesInOrder)
{
    const auto plug = [](const char* serial, Family family, const QJsonObject& keys = {}) {
        rig::FolderCamera(serial, plain(1), family, keys);
    };
    // MindVision is plugged first but found after the other families, so the order comes from the
    // search and not from the plugging.
    plug("mind", Family::MindVision);
    plug("mvs1", Family::Mvs, {{"manufacturer", "Another maker"}});
    plug("mvs2", Family::Mvs, {{"manufacturer", "GEV"}});
    plug("ids1", Family::Ids, {{"refusesToOpen", true}});
    plug("ids2", Family::Ids);
    plug("galaxy", Family::Galaxy);
    plug("net1@", Family::Network,
         {{"address", "192.168.0.64"}, {"hostAddress", "10.0.0.5"}, {"password", networkCameraPassword()}});
    plug("net2@", Family::Network, {{"address", "192.168.0.65"}});
    plug("net3@", Family::Network, {{"address", "192.168.3.64"}, {"password", "another"}});
    writeFile(platform::hostPath("/proc/bus/input/devices"), "N: Name=\"Touch\"\nN: Name=\"USB CAMERA: WebCam\"\n");

    // The unopened ids1 is left out but still counts, so ids2 keeps index 1 and the count is 2.
    // The dropped mvs1 takes no number: mvs2 has index 0.
    EXPECT_EQ(found(),
              QStringList({"8/0 net1@192.168.0.64", "4/0 galaxy", "5/1 ids2", "7/0 mvs2", "6/0 mind", "12/0 "}));
    EXPECT_EQ(getCameraTypeCount(CameraType::Ids), 2);

    gUseCameraType = panelFamilies;
    EXPECT_EQ(found(), QStringList({"8/0 net1@192.168.0.64", "7/0 mvs2", "6/0 mind", "12/0 "}));
    EXPECT_EQ(getCameraTypeCount(CameraType::Ids), 0);
}

TEST_F(Discovery, SlotsFollowTheStoredSerialNumbers)
{
    rig::FolderCamera("CAMERA-000B", plain(20));
    rig::FolderCamera("CAMERA-000C", plain(30), Family::MindVision);
    startCameras();
    // Discovery puts B in slot 0 and C in slot 1. Swapping the numbers stores C as first and B as
    // second.
    std::swap(gCamNO[0], gCamNO[1]);
    operationLog.lines.clear();
    SaveSN(SerialNumbers::Store, cameras, operationLog);
    std::swap(gCamNO[0], gCamNO[1]);
    EXPECT_EQ(operationLog.lines, QStringList({"Save SN 1: CAMERA-000C", "Save SN 2: CAMERA-000B"}));

    // The next start finds a new camera ahead of both.
    rig::FolderCamera("CAMERA-000A", plain(10));
    // With the names in memory gone, the next start depends on what was really stored.
    gSerialNB = {};
    para.LoadDatafromFile();
    startCameras();
    EXPECT_EQ(para[Word::StoredSerialCount], 2);
    // C and B take their stored slots, and the unknown A gets the next free one although it is
    // found first.
    EXPECT_TRUE(comesToShow(*cameras.at(0), 30));
    EXPECT_TRUE(comesToShow(*cameras.at(1), 20));
    EXPECT_TRUE(comesToShow(*cameras.at(2), 10));

    SaveSN(SerialNumbers::Clear, cameras, operationLog);
    para.LoadDatafromFile();
    EXPECT_EQ(para[Word::StoredSerialCount], 0);
    EXPECT_EQ(found(), QStringList({"7/0 CAMERA-000A", "7/1 CAMERA-000B", "6/0 CAMERA-000C"}));
}

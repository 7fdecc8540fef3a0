/*
 * Checks which records and settings thermal cameras receive and which temperatures are read back
 * from them, using cameras simulated in folders. A test first creates its cameras and the
 * parameters they depend on, then calls startCameras, and finally compares what a device stored
 * with bytes put together here. Expected records begin as blank, are filled in with put, and are
 * held against the hex text that recordOf decodes.
 */
#include "devicefixture.h"

#include <QtEndian>

namespace {

using rig::Family;

class Thermal : public DeviceFixture {
protected:
    static QByteArray recordOf(const rig::FolderCamera& source, int readCommand)
    {
        return QByteArray::fromHex(source.setting("Record" + QString::number(readCommand)).toString().toLatin1());
    }

    // Writes the values back to back in little-endian order. T sets their width, so a bare {28}
    // fills four bytes and single bytes need put<quint8>. Nothing checks bounds: the record must
    // already reach past the last value.
    template <typename T>
    static void put(QByteArray& record, int offset, std::initializer_list<T> values)
    {
        qToLittleEndian<T>(values.begin(), qsizetype(values.size()), record.data() + offset);
    }

    static QByteArray blank(int size)
    {
        QByteArray record(size, '\0');
        put(record, 0, {size});
        return record;
    }

    const cv::Mat picture = plain(80, {640, 512});
};

} // namespace

TEST_F(Thermal, ANetworkCameraIsSetUpWhenItOpens)
{
    const rig::FolderCamera source("NET", picture, Family::Network);
    para[Word::TemperatureRange] = 0;
    Camera& camera = startCameras();

    QByteArray mode = blank(68);
    mode[4] = 1;
    QByteArray display = blank(76);
    display[4] = 2;
    QByteArray basic = blank(136);
    put<quint8>(basic, 4, {1, 1, 0, 255});
    put(basic, 12, {0.2F});
    put<quint8>(basic, 16, {2});
    put(basic, 40, {28});
    put<quint8>(basic, 49, {1, 1, 0});
    put(basic, 52, {26.0F});
    put<quint8>(basic, 72, {1, 1, 1, 1});
    put<quint8>(basic, 84, {255});
    EXPECT_EQ(recordOf(source, 6765), mode);
    EXPECT_EQ(recordOf(source, 3305), display);
    EXPECT_EQ(recordOf(source, 3621), basic);

    para[Word::TemperatureRange] = 2;
    camera.HK_DVR_STDConfig();
    // Byte 7 alone may follow the range: 0 was expected as 255 above, whereas 2 is stored as it
    // is.
    basic[7] = 2;
    EXPECT_EQ(recordOf(source, 3621), basic);
}

TEST_F(Thermal, ZonesBecomeRulesOfANetworkCamera)
{
    const rig::FolderCamera source("NET", picture, Family::Network);
    para[Word::Distance] = 300;
    Camera& camera = startCameras();
    const QRect area(QPoint(160, 128), QPoint(481, 384));
    camera.SetTempRoi({{0, 2, area, 95, 30}});
    // A rule's number is ten times the first index plus the second plus one, so {1, 3} is rule 14.
    // {0, 11} would take 12, the number of {1, 1}, and {1, 35} would be 46, beyond the 40 rules
    // that fit: 8 + 40 * 204 = 8168. Neither may appear in the record.
    camera.SetTempRoi({{1, 3, area, 50, 200}, {0, 11, area, 1, 1}, {1, 35, area, 1, 1}});

    QByteArray preset = blank(8168);
    preset[4] = 1;
    const auto putRule = [&](quint8 id, char name, float emissivity, float reflection) {
        const int at = 8 + (id - 1) * 204;
        put<quint8>(preset, at, {1, id, 300 % 256, 300 / 256});
        put(preset, at + 4, {emissivity});
        put<quint8>(preset, at + 8, {2, 0, 0, 1});
        put(preset, at + 12, {reflection});
        preset[at + 16] = name;
        return at;
    };
    // The pair is the middle of the area in whole pixels: (160 + 481) / 2 = 320 of 640, and 256 of
    // 512.
    put(preset, putRule(3, '2', 0.95F, 30) + 112, {0.5F, 0.5F});
    const int region = putRule(14, '3', 0.5F, 200);
    // A QRect made from two corners includes both, so its right edge is 481 and not 160 plus the
    // width of 322.
    const float right = 481.0F / 640;
    preset[region + 111] = 1;
    put(preset, region + 120, {4});
    put(preset, region + 124, {0.25F, 0.25F, right, 0.25F, right, 0.75F, 0.25F, 0.75F});
    EXPECT_EQ(recordOf(source, 3624), preset);
}

TEST_F(Thermal, ZonesAreReadInWholeDegreesOrNotAtAll)
{
    rig::FolderCamera network("NET", picture, Family::Network);
    rig::FolderCamera mind("MIND1", picture, Family::MindVision, {{"product", "MV-GF120C"}});
    rig::FolderCamera visible("MIND2", picture, Family::MindVision);
    network.setTemperature(14, -5.9, 41.9, 60.2);
    mind.setTemperature(4, -5.9, 41.9, 60.2);
    visible.setTemperature(25);
    startCameras();
    for (Camera* camera : cameras)
        camera->SetTempRoi({{1, 3, {10, 20, 30, 40}, 95, 30}, {1, 4, {1, 1, 5, 5}, 95, 30}});

    for (Camera* camera : {cameras[0], cameras[1]}) {
        // Degrees lose their fraction towards zero before they become hundredths: -5.9 gives -500,
        // where rounding down would give -600.
        EXPECT_EQ(camera->getZone_temperature(1, 3, ZoneReading::Minimum), -500);
        EXPECT_EQ(camera->getZone_temperature(1, 3, ZoneReading::Average), 4100);
        EXPECT_EQ(camera->getZone_temperature(1, 3, ZoneReading::Maximum), 6000);
        EXPECT_EQ(camera->getZone_temperature(1, 4, ZoneReading::Average), std::nullopt);
    }
    EXPECT_EQ(mind.setting("user_roi_pos4").toString(), "10 20 30 40");
    // This position would have the number of the rule above.
    EXPECT_EQ(cameras[0]->getZone_temperature(0, 13, ZoneReading::Average), std::nullopt);
    EXPECT_EQ(cameras[2]->getZone_temperature(1, 3, ZoneReading::Average), std::nullopt);
    EXPECT_EQ(start({0, CameraType::Simulated}).getZone_temperature(1, 3, ZoneReading::Average), 0);

    network.unplug();
    EXPECT_EQ(cameras[0]->getZone_temperature(1, 3, ZoneReading::Average), std::nullopt);
}

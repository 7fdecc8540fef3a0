/*
 * Checks what reaches each family's camera when the settings words are applied, and where the
 * values come from: the stored words, the edit copy while it is followed, or the camera's
 * defaults. The fixture fills the words of slot 0, and the simulated cameras report what was
 * written to them.
 */
#include "devicefixture.h"

#include <map>

namespace {

using rig::Family;

class CameraSettings : public DeviceFixture {
protected:
    CameraSettings()
    {
        para[Word::Exposure] = 12;
        para[Word::Gain] = 17;
        para[Word::Sharpness] = 50;
        para[Word::Contrast] = 160;
        para[Word::Gamma] = 125;
        para[Word::AcquisitionSpeed] = 3;
        para[Word::AutoExposure] = 0;
        para[Word::AutoShading] = 2;
    }
};

} // namespace

TEST_F(CameraSettings, AreLaidOverEachFamilysRanges)
{
    // Each family has its own scale. A gain of 17 stays 17 for Ids, becomes 17 / 4 = 4.25 for Mvs
    // and 42 for MindVision; an exposure of 12 becomes 12000, or 12020 for Galaxy.
    const std::pair<Family, std::map<QString, double>> cases[] = {
        {Family::Galaxy, {{"ExposureTime", 12020}, {"Gain", 6}, {"Sharpness", 2}, {"Gamma", 5.1}, {"Feature14000", 1}}},
        {Family::Ids, {{"ExposureTime", 12000}, {"Gain", 17}, {"Gamma", 125}, {"PixelClock", 3}}},
        {Family::MindVision,
         {{"ExposureTime", 12000},
          {"Gain", 42},
          {"Sharpness", 50},
          {"Contrast", 160},
          {"Gamma", 500},
          {"FrameSpeed", 3}}},
        {Family::Mvs,
         {{"ExposureTime", 12000}, {"Gain", 4.25}, {"Sharpness", 50}, {"Gamma", 2}, {"AcquisitionFrameRate", 20}}},
    };
    for (const auto& [family, expected] : cases) {
        closeCameras();
        const rig::FolderCamera source("CAM", plain(138), family);
        Camera& camera = startCameras();
        // Opening does not apply the speed, so without this call the speed settings would not
        // match.
        CameraSetSpeed(cameras);
        for (const auto& [name, value] : expected)
            EXPECT_NEAR(source.setting(name).toDouble(-1), value, 1e-6) << int(family) << ' ' << qPrintable(name);
        // It streams on after the change of speed. Only Galaxy's contrast is ours to work out.
        EXPECT_TRUE(comesToShow(camera, family == Family::Galaxy ? 148 : 138)) << int(family);
    }

    closeCameras();
    const rig::FolderCamera source("CAM", plain(1), Family::Network);
    startCameras();
    EXPECT_EQ(source.setting("Record3368").toString().left(26), "ec01000000a032000000000100");
}

TEST_F(CameraSettings, ComeFromTheEditCopyOnlyWhileItIsFollowed)
{
    const rig::FolderCamera first("CAM1", plain(1));
    const rig::FolderCamera second("CAM2", plain(1));
    // Slot 1 gets different values in the two sources, so the exposure sent shows which one was
    // read: 70 gives 70000 and 20 gives 20000.
    para[Word::Exposure + 1] = 20;
    editCopy[Word::Exposure + 1] = 70;
    startCameras();

    for (const bool follow : {true, false}) {
        cameras[1]->followEditCopy(follow);
        cameras[1]->SetExposeTime();
        EXPECT_EQ(second.setting("ExposureTime").toInt(), follow ? 70000 : 20000);
    }
    // Slot 0 keeps its own 12 throughout.
    EXPECT_EQ(first.setting("ExposureTime").toInt(), 12000);
}

TEST_F(CameraSettings, RestoredDefaultsGoToTheEditCopyAndKeepTheTrigger)
{
    struct Case {
        Family family;
        std::vector<int> words;
        int triggerMode;
    };
    const Case cases[] = {
        {Family::MindVision, {20, 16, 10, 100, 25}, 2},
        {Family::Mvs, {20, 16, 10, 160, 62}, 1},
    };
    para[Word::ExternalTrigger] = 1;
    for (const Case& c : cases) {
        closeCameras();
        // A fresh copy keeps one family's defaults from passing for the next one's.
        editCopy = para;
        rig::FolderCamera source("CAM", plain(1), c.family);
        Camera& camera = startCameras();
        camera.RestoreDefaultSettings(cameras);

        // The order is exposure, gain, sharpness, contrast, gamma. The contrast of 160 for Mvs is
        // the word that was already there.
        EXPECT_EQ(std::vector<int>({editCopy[Word::Exposure], editCopy[Word::Gain], editCopy[Word::Sharpness],
                                    editCopy[Word::Contrast], editCopy[Word::Gamma]}),
                  c.words);
        // The stored words stay as they were; only the edit copy takes the defaults.
        EXPECT_EQ(para[Word::Exposure], 12);
        EXPECT_EQ(source.setting("TriggerMode").toInt(), c.triggerMode);
        source.show(plain(77));
        EXPECT_TRUE(comesToShow(camera, 77));
    }
}

TEST_F(CameraSettings, MindVisionDefaultsApplyTheSpeedToEveryStation)
{
    const rig::FolderCamera mind("CAM1", plain(1), Family::MindVision);
    const rig::FolderCamera other("CAM2", plain(1), Family::MindVision);
    Camera& camera = startCameras();
    // The fallback of -1 tells a setting that was never written from a real 0.
    ASSERT_EQ(other.setting("FrameSpeed").toInt(-1), 0);

    // Only the first camera is reset, but it is given the whole list and so reaches the other one
    // too.
    camera.RestoreDefaultSettings(cameras);
    EXPECT_EQ(other.setting("FrameSpeed").toInt(-1), 3);
    EXPECT_EQ(mind.setting("FrameSpeed").toInt(-1), 3);
}

// Cameras in folders, found and opened as the main window does it.
#pragma once

#include "cameras/devices/camera.h"
#include "cameras/discovery/discovery.h"
#include "core/globals.h"
#include "rig/foldercamera.h"
#include "support/panelfixture.h"

#include <opencv2/core.hpp>

// The mask of families is global, so the destructor puts the panel's own back for the tests that
// follow.
class DeviceFixture : public PanelFixture {
protected:
    static constexpr unsigned everyFamily = 0x3F;

    DeviceFixture() { gUseCameraType = everyFamily; }
    ~DeviceFixture() override { gUseCameraType = panelFamilies; }

    // Opens and starts every camera that is found, and returns the first.
    Camera& startCameras()
    {
        // Slots are counted from the length of the list, so the old cameras have to go first.
        closeCameras();
        CheckCameraID();
        for (const cameraInfo& info : qAsConst(cameraList))
            start(info);
        return *cameras.at(0);
    }

    Camera& start(const cameraInfo& info)
    {
        // The heap keeps each camera at its address while the list grows, so returned references
        // hold until closeCameras.
        Camera& camera = *m_owned.emplace_back(std::make_unique<Camera>(int(cameras.size()), info, operationLog));
        // Neither result is checked: a camera that fails to open or start keeps its slot for the
        // test to look at.
        camera.CameraOpen();
        camera.CameraStart();
        cameras.push_back(&camera);
        return camera;
    }

    void closeCameras()
    {
        cameras.clear();
        m_owned.clear();
    }

    // An empty frame if none comes.
    static Frame nextFrame(Camera& camera)
    {
        std::optional<Frame> frame;
        // Once a frame is there, no second one is taken in its place.
        EXPECT_TRUE(waitUntil([&] { return frame || (frame = camera.takeFrame()); }));
        return frame.value_or(Frame());
    }

    static bool comesToShow(Camera& camera, int brightness)
    {
        int shown = -1;
        return waitUntil([&] {
            // Older pictures are skipped; -1 matches no brightness before the first frame.
            if (const std::optional<Frame> frame = camera.takeFrame())
                shown = frame->brightness;
            return shown == brightness;
        });
    }

    static cv::Mat plain(int grey, cv::Size size = {64, 48}) { return {size, CV_8UC1, cv::Scalar(grey)}; }

    // These pointers do not own the cameras, so both lists are cleared together.
    Cameras cameras;

private:
    std::vector<std::unique_ptr<Camera>> m_owned;
};

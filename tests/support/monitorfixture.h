// The whole monitor in the test's own process, from the factory state: a board on its serial line, cameras that look
// at a mould, and an operator at the screen.
#pragma once

#include "cameras/station/camerastation.h"
#include "mainwindow/deduzividu.h"
#include "mainwindow/screens/cameraviews.h"
#include "mainwindow/screens/screens.h"
#include "rig/foldercamera.h"
#include "rig/ioboard.h"
#include "scenes/mould.h"
#include "support/boxoperator.h"
#include "support/finger.h"
#include "support/printers.h"
#include "support/sandbox.h"
#include "uikit/controls/combobox.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

class MonitorFixture : public testing::Test {
protected:
    using Settings = std::vector<std::pair<Word, int>>;

    // The mould's detection waits for the ejector-back input, and neither has a delay, so the test sets the pace.
    void start(int cameraCount, const Settings& settings = {}, QSize screenSize = {1920, 1080});

    // Returns once the monitor has taken over a frame of it. Without a camera, all see it.
    void show(const cv::Mat& picture, std::optional<int> camera = {});
    void pulse(int input);
    // A cycle up to the mould's verdict, with these parts left in the mould before the last camera.
    void runCycle(const std::vector<int>& stuck = {});
    // Samples the templates and draws a region around the first cavity, for the mould detection of every camera.
    void teach();

    void tapMenu(Text caption);
    void tapEditor(Text caption) { finger::tapButton(&editor(), caption); }
    void chooseSource(ImageSource source) { finger::choose(&editor().sourceCombo(), static_cast<int>(source)); }

    DrawROIWidget& editor() { return window->screens().editor; }
    const MonitorState& state() { return window->monitorState(); }
    [[nodiscard]] bool clampBecomes(bool prohibited);
    static QStringList logLines();

    Sandbox sandbox;
    rig::IoBoard board;
    scenes::Mould mould{{640, 480}, 1, {2, 1}};
    std::vector<rig::FolderCamera> cameras;
    BoxOperator user;
    std::optional<DeDuZividu> window;
};

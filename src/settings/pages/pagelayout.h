// Where things stand on the settings screen. A place is one of a run of rows, cut to a column.
#pragma once

#include <QRect>

// The navigation row belongs to every page. The network settings are a dialog of their own.
enum class Page { System, Camera, Io, Advanced, Record, Every };

// Page by page, in the order of the pages.
enum class Rows {
    DelayHeading,
    Delays,
    RedetectionHeading,
    Redetection,
    LimitsHeading,
    Limits,
    FunctionHeading,
    SystemSwitches,
    SystemButtons,
    CameraHeading,
    CameraFields,
    CameraSwitches,
    IoTimes,
    IoChoices,
    IoSwitches,
    AdvancedHeading,
    AdvancedButtons,
    AdvancedFields,
    Password,
    AdvancedSwitches,
    Navigation,
};

struct Column {
    struct Span {
        int x;
        int width;
    };
    Span large;
    Span small;
};

struct Place {
    Rows rows;
    int row;
    Column column;
};

// The Multi-detection function has further rows, as many as its detections need.
struct PageLayout {
    bool multiDetection = false;
    int detectionCount = 2;

    QRect rectOf(const Place& place) const;
};

Page pageOf(Rows rows);
// The whole screen on a small panel, where a frame would leave too little room for the letters.
QSize settingsScreenSize();
// Places and sizes on the settings screen and the screens over it. The small layout is drawn for a frame of
// 700 × 500 and spread over the whole screen.
QRect onSettingsScreen(const QRect& large, const QRect& small);
QSize onSettingsScreen(const QSize& large, const QSize& small);
int acrossSettingsScreen(int large, int small);
int downSettingsScreen(int large, int small);
// A rectangle of this size in the middle of the panel's screen.
QRect centredOnScreen(const QSize& size);

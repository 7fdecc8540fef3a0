// What the monitor is doing and showing. The main window owns it and hands a reference to those who read or change
// it. GUI thread only.
#pragma once

#include "core/capacity.h"
#include "core/words.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>

#include <optional>

enum class RunState { Running = 1, Sampling = 2, Stopped = 3 };
enum class DisplayState { Waiting = 0, Result = 1, Alarm = 2, Editing = 3 };
enum class CyclePhase { Detecting = 1, Detected = 2, Waiting = 3 };
enum class AccessLevel { LoggedOut = 0, Primary = 1, Advanced = 2 };
enum class PictureKind { Ng = 0, Ok = 1 };

// The way of one result picture from the decision to the alarm-image thread.
enum class ImageState {
    Nothing = 0,
    New = 1,
    OkReady = 2,
    NgHeld = 3, // Until the alarm is released.
    ReleasedByDontDetect = 4,
    ReleasedAsTemplate = 5,
    ReleasedByMouldDetection = 6,
    ReleasedByRedetection = 7,
    NgStamped = 8, // The OK picture of the re-detection is still to come.
    NgReady = 9,
    BothReady = 10,
};

struct CycleState {
    RunState run = RunState::Running;
    DisplayState display = DisplayState::Waiting;
    CyclePhase phase = CyclePhase::Waiting;
    int currentDetection = productDetection;
    Side side = Side::A;
    bool doorRedetection = false; // The detection that runs was started by the safety door.
    bool lastResultNg = false;
    bool saveTestImages = false;
    int cycleTime = 0;                           // Tenths of a second between the last two cycle starts.
    PerDetection<std::optional<int>> countdown;  // Per slot, the tenths left while its delay runs.
    PerCamera<PerDetection<ImageState>> image{}; // [camera][detection]
    PerCamera<int> frameRate{};

    bool inAlarm() const { return display == DisplayState::Alarm; }
};

enum class ZoomButtons { Hidden = 0, EnlargeOnly = 1, All = 2 };

struct ViewState {
    int shownCamera = 0; // numCamera while all are shown in a grid.
    QPointF pan;
    double zoom = 1;
    QPoint zoomCentre;
    ZoomButtons zoomButtons = ZoomButtons::Hidden;
};

// The values are the shape codes.
enum class DrawingMode { Off = 0, Rectangle = 1, Polygon = 2, Circle = 4 };

// The archived picture that the editor shows.
struct RecordReview {
    int camera = 0;
    int detection = 0;
    PictureKind kind = PictureKind::Ng;
    int count = 0;
    int index = 0; // 0 is the newest.
    QString name;
    QImage image;
};

struct EditorState {
    int detection = productDetection;
    DrawingMode drawingMode = DrawingMode::Off;
    bool copyPending = false; // The next press copies the selected region there.
    bool freeHand = false;    // A polygon is drawn by dragging, not by taps.
    RecordReview record;
    QRect column; // What the editor's column covers on the screen; empty while it is hidden.
};

struct MonitorState {
    CycleState cycle;
    ViewState view;
    EditorState editor;
    AccessLevel access = AccessLevel::LoggedOut;
};

// What the camera views show, as the editor chose it.
enum class ImageSource { EditorClosed = -1, Template = 0, Live = 1, RecentNg = 2, OkRecord = 3, NgRecord = 4 };
extern ImageSource gSource;

inline bool showsLiveFrames()
{
    return gSource == ImageSource::EditorClosed || gSource == ImageSource::Live;
}

// When the template that the editor shows was written.
extern QString gTempTime;

// The production counters.
extern PerCamera<int> gAllNum;
extern PerCamera<int> gFailNum;

// What the region and template editor needs of the main window.
#pragma once

#include "core/monitorstate.h"

class CameraViews;
class DetectionCycle;
class OperationLog;

class EditorHost {
public:
    virtual ~EditorHost() = default;

    // Whether the operator may act, after logging in if need be.
    virtual bool CheckPassword() = 0;
};

// All parts of the editor work on these.
struct EditorContext {
    MonitorState& state;
    CameraViews& views;
    DetectionCycle& cycle;
    OperationLog& log;
    EditorHost& host;
};

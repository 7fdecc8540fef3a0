// All that one paint of a camera view goes by.
#pragma once

#include "cameras/station/camerastation.h"
#include "cameras/view/regioneditor.h"
#include "cameras/view/regiongestures.h"
#include "cameras/view/viewport.h"

struct ViewScene {
    const CameraStation& station;
    const MonitorState& state;
    const RegionEditor& editor;
    const RegionGestures& gestures;
    Viewport viewport;
    QRect dirty; // Nothing outside needs painting.
    bool alarmMarksOn = false;
    QRect covered; // By the editor's column; what is drawn keeps out of it.

    static bool showsTemplate() { return gSource == ImageSource::Template; }
    bool showsAlarm() const { return state.cycle.inAlarm() && gSource == ImageSource::Live; }

    int detection() const { return showsTemplate() ? state.editor.detection : state.cycle.currentDetection; }
    const std::vector<Region>& regions() const
    {
        return (showsTemplate() ? station.data().editStore : station.data().liveStore).regions[detection()];
    }
    const RegionResult& result(int region) const { return station.data().results[detection()][region]; }
    std::optional<int> selection() const { return showsTemplate() ? editor.selection() : std::nullopt; }
};

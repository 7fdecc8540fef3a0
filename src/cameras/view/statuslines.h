// The texts along the top of a camera view. They stay in place while the picture is zoomed.
#pragma once

#include "cameras/view/captionlayout.h"
#include "cameras/view/viewscene.h"

// No status line reaches further down.
constexpr int statusLinesHeight = 120;

class StatusLines {
public:
    StatusLines(QPainter& painter, const ViewScene& scene) : m_layout(painter, scene.viewport), m_scene(scene) {}

    void writeForRecord();
    void writeForRecentNg();
    void writeForTemplate(const QString& selectionText);
    void writeForLive(bool withResult);

private:
    void writeHeadline(int detection, CyclePhase phase);
    void writeCountdowns();
    void writeCounter();
    void writeCavities();
    void writeVerdict();
    QColor statusColour() const;

    CaptionLayout m_layout;
    const ViewScene& m_scene;
};

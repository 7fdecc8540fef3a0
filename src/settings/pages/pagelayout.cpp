/*
 * Turns a place into a rectangle on the settings screen. rectOf() finds the run for the place's
 * rows, cuts it to the large and the small column, and leaves the choice and the scaling to
 * onSettingsScreen(). The upper runs of the System page are chained: delays() fixes redetection(),
 * which fixes limits(), so a change to one moves those below it. Tops and heights are unscaled
 * layout units until that last step.
 */
#include "settings/pages/pagelayout.h"

#include "core/globals.h"
#include "uikit/screenfit.h"

#include <algorithm>

namespace {

// A run with a single row can leave the pitch at 0.
struct Run {
    int top;
    int height;
    int pitch = 0;

    // Also used for the row after the last one, to find where the next run may begin.
    int topOf(int row) const { return top + row * pitch; }
};

// On a large screen a heading 42 high starts 50 above its rows, which leaves a gap of 8; on a
// small one, 24 of 29 leaves 5.
Run headingAbove(const Run& rows)
{
    return byScreen(Run{rows.top - 50, 42}, Run{rows.top - 29, 24});
}

Run delays(const PageLayout& layout)
{
    if (!layout.multiDetection)
        return byScreen(Run{105, 50, 60}, Run{63, 30, 35});
    // A small screen has to close up for the longest chains.
    return byScreen(Run{105, 50, 53}, layout.detectionCount > 6 ? Run{63, 28, 30} : Run{63, 30, 35});
}

Run redetection(const PageLayout& layout)
{
    const Run above = delays(layout);
    const int delayRows = layout.multiDetection ? layout.detectionCount : 2;
    // The extra step makes room for the heading. On a large screen with two delay rows, the delays
    // end at 105 + 2 * 60 = 225, the heading takes that place and the field starts at 275.
    return {above.topOf(delayRows) + byScreen(50, above.pitch), above.height, above.pitch};
}

Run limits(const PageLayout& layout)
{
    const Run above = redetection(layout);
    return {above.topOf(1) + byScreen(60, above.pitch), above.height, byScreen(60, above.pitch)};
}

Run ioTimes(const PageLayout& layout)
{
    return byScreen(Run{60, 50, layout.multiDetection ? 53 : 60}, Run{36, 30, layout.multiDetection ? 30 : 35});
}

// They share the room that is left above the navigation row.
Run ioChoices(const PageLayout& layout)
{
    constexpr int timeRows = 5;
    constexpr int fixedRows = 6;
    const Run above = ioTimes(layout);
    const int top = above.topOf(timeRows);
    const int rows = fixedRows + (layout.multiDetection ? std::max(layout.detectionCount - 3, 0) : 0);
    // Rows keep the pitch of the times above until they no longer fit, then close up. Small
    // screen, eight detections: top is 36 + 5 * 30 = 186, rows are 6 + 5 = 11, and (453 - 186) /
    // 11 gives a pitch of 24. The height becomes 22, so the last row ends at 448, above the
    // navigation row at 455.
    const int pitch = std::min(above.pitch, (byScreen(842, 453) - top) / rows);
    return {top, std::min(above.height, pitch - 2), pitch};
}

Run runOf(Rows rows, const PageLayout& layout)
{
    switch (rows) {
    case Rows::DelayHeading: return headingAbove(delays(layout));
    case Rows::Delays: return delays(layout);
    case Rows::RedetectionHeading: return headingAbove(redetection(layout));
    case Rows::Redetection: return redetection(layout);
    case Rows::LimitsHeading: return headingAbove(limits(layout));
    case Rows::Limits: return limits(layout);
    case Rows::FunctionHeading: return byScreen(Run{55, 42}, Run{70, 24});
    case Rows::SystemSwitches: return byScreen(Run{115, 50, 60}, Run{98, 30, 35});
    case Rows::SystemButtons: return byScreen(Run{112, 55, 60}, Run{35, 30});
    case Rows::CameraHeading: return byScreen(Run{58, 55}, Run{34, 30});
    case Rows::CameraFields: return byScreen(Run{130, 50, 60}, Run{74, 30, 35});
    case Rows::CameraSwitches: return byScreen(Run{70, 50, 60}, Run{74, 28, 29});
    case Rows::IoTimes: return ioTimes(layout);
    case Rows::IoChoices: return ioChoices(layout);
    case Rows::IoSwitches: return byScreen(Run{60, 50, 60}, Run{36, 30, 35});
    case Rows::AdvancedHeading: return byScreen(Run{55, 42}, Run{34, 24});
    case Rows::AdvancedButtons: return byScreen(Run{115, 56, 65}, Run{66, 30, 35});
    // The first row is not shown on a small screen, so the second follows the buttons there.
    case Rows::AdvancedFields: return byScreen(Run{320, 50, 57}, Run{138, 30, 35});
    case Rows::Password: return byScreen(Run{115, 56}, Run{66, 30});
    case Rows::AdvancedSwitches: return byScreen(Run{183, 50, 59}, Run{101, 30, 32});
    case Rows::Navigation: return byScreen(Run{845, 90}, Run{455, 40});
    }
    return {};
}

} // namespace

QRect PageLayout::rectOf(const Place& place) const
{
    const auto at = [&](const Column::Span& span) {
        const Run run = runOf(place.rows, *this);
        return QRect(span.x, run.topOf(place.row), span.width, run.height);
    };
    // The run has already been picked for this screen, so both rectangles share top and height and
    // differ just in x and width.
    return onSettingsScreen(at(place.column.large), at(place.column.small));
}

// Compares positions in Rows: each test names the first run of the next page. A new run must
// therefore stand inside its own page's block, and a new first run of a page must replace the one
// named here.
Page pageOf(Rows rows)
{
    if (rows < Rows::CameraHeading)
        return Page::System;
    if (rows < Rows::IoTimes)
        return Page::Camera;
    if (rows < Rows::AdvancedHeading)
        return Page::Io;
    return rows < Rows::Navigation ? Page::Advanced : Page::Every;
}

namespace {

constexpr QSize smallFrame(700, 500);

int spread(int length, int screen, int frame)
{
    // Adding half the frame rounds to the nearest pixel. A length of 5 on a screen 800 wide gives
    // (4000 + 350) / 700 = 6, where plain division would give 5.
    return (length * screen + frame / 2) / frame;
}

} // namespace

QSize settingsScreenSize()
{
    return fitted(QSize(1800, 950), QSize(gShowW, gShowH));
}

int acrossSettingsScreen(int large, int small)
{
    return isSmallScreen() ? spread(small, gShowW, smallFrame.width()) : fitted(large);
}

int downSettingsScreen(int large, int small)
{
    return isSmallScreen() ? spread(small, gShowH, smallFrame.height()) : fitted(large);
}

QSize onSettingsScreen(const QSize& large, const QSize& small)
{
    return {acrossSettingsScreen(large.width(), small.width()), downSettingsScreen(large.height(), small.height())};
}

QRect onSettingsScreen(const QRect& large, const QRect& small)
{
    return {QPoint(acrossSettingsScreen(large.x(), small.x()), downSettingsScreen(large.y(), small.y())),
            onSettingsScreen(large.size(), small.size())};
}

QRect centredOnScreen(const QSize& size)
{
    return {QPoint(gShowW / 2 - size.width() / 2, gShowH / 2 - size.height() / 2), size};
}

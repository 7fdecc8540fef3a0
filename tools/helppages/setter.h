// A setter at the whole monitor, which runs in this process from the factory state. Each of its four cameras looks at
// a mould of its own. What does not go as planned ends the program.
#pragma once

#include "mainwindow/deduzividu.h"
#include "mainwindow/screens/screens.h"
#include "rig/foldercamera.h"
#include "rig/ioboard.h"
#include "scenes/mould.h"
#include "support/boxoperator.h"
#include "support/sandbox.h"

class Setter {
public:
    struct Cavity {
        int camera;
        int index;
    };

    explicit Setter(Language language);

    Screens& screens() { return m_window->screens(); }
    QWidget* view(int camera);
    BoxOperator& boxes() { return m_boxes; }

    // Shows the camera alone, and with it the side menu.
    void openMenu(int camera = 0);
    void tap(Text caption);
    void tapAndAgree(Text caption);
    void drawRegion(Cavity cavity);
    // Around every cavity that has none yet, for both detections of every camera.
    void drawAllRegions();

    // The machine's steps. The mould opens full; after the ejection it is empty, but for a part that has stuck.
    void openMould();
    void eject(std::optional<Cavity> stuck = {});
    void clearMould();

    void await(DisplayState display);
    // What failed blinks in red. Returns as the marks come, or as they go.
    void awaitAlarmMarks(Cavity cavity, bool shown);
    static void require(const std::function<bool()>& condition);

    QImage screenshot();
    // Places on the screen.
    QRect placeOf(const QWidget* widget) const;
    QRect placeOf(Text button) const;
    QRect placeOf(Cavity cavity) const;

private:
    void setInput(int input, bool active);
    void show(int camera, const cv::Mat& picture);

    Sandbox m_sandbox;
    rig::IoBoard m_board;
    std::vector<scenes::Mould> m_moulds;
    std::vector<rig::FolderCamera> m_cameras;
    BoxOperator m_boxes;
    std::optional<DeDuZividu> m_window;
};

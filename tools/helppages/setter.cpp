/*
 * Plays the person at the machine against a monitor in this same process: taps and drags go to its
 * widgets, pictures to folder cameras, and switch states to a simulated board. The constructor
 * sets the parameters and creates the cameras before it builds the window. Steps that change a
 * picture or an input wait until the monitor itself shows the new state, so a lesson can call one
 * after another without pauses of its own. A wait that fails ends the program.
 */
#include "helppages/setter.h"

#include "cameras/station/camerastation.h"
#include "cameras/view/cammerwidget.h"
#include "core/globals.h"
#include "core/io/controlport.h"
#include "mainwindow/screens/cameraviews.h"
#include "rig/cell/teaching.h"
#include "support/finger.h"
#include "uikit/controls/combobox.h"
#include "uikit/skin.h"

#include <QAbstractButton>
#include <QTest>
#include <opencv2/core.hpp>

namespace {

constexpr QSize screenSize(1920, 1080);
// As large as the screen, so that cavity coordinates in an image can serve as screen coordinates.
const cv::Size imageSize(1920, 1080);
constexpr int usualFrameRate = 10;
// One entry per camera, in camera order; the constructor's loop takes the number of cameras from
// here.
constexpr int mouldDesigns[] = {15, 15, 19, 19};

} // namespace

Setter::Setter(Language language)
{
    rig::changeParameters([language](WizardPara& para) {
        gLan = language;
        para[Word::SemiAutomatic] = 1;
        para[Word::Delay + productDetection] = 3;
        para[Word::Delay + mouldDetection] = 5;
        para[Word::AutoGenerateRegion] = 0;
    });
    // The size is read after the mould was added, so the first camera's name ends in 1. The
    // reference holds for this pass only, as the next emplace_back may move the moulds.
    for (const int design : mouldDesigns) {
        const scenes::Mould& mould = m_moulds.emplace_back(imageSize, design, cv::Size(3, 2));
        m_cameras.emplace_back(QString("CAM00000000%1").arg(m_moulds.size()), mould.empty());
    }
    loadSkin();
    m_window.emplace(nullptr, screenSize);
    finger::showWindow(&*m_window);
    // The first second's frame rate is not the usual one.
    require([this] { return m_window->monitorState().cycle.frameRate[0] >= usualFrameRate; });
}

QWidget* Setter::view(int camera)
{
    return m_window->views().all()[camera];
}

void Setter::openMenu(int camera)
{
    // A hidden view means that another camera is shown alone. Its menu leads back to all cameras,
    // and only then can this one be tapped.
    if (!view(camera)->isVisible()) {
        finger::tap(m_window->views().shownAlone());
        tap(Text::MultiScreen);
    }
    finger::tap(view(camera));
}

void Setter::tap(Text caption)
{
    finger::tapButton(&*m_window, caption);
}

void Setter::tapAndAgree(Text caption)
{
    // The answer must be ready before the tap that brings up the question.
    m_boxes.willAnswer({Answer::Yes});
    tap(caption);
}

void Setter::drawRegion(Cavity cavity)
{
    tap(Text::DrawRectangle);
    // Image coordinates are used as they are, which holds only while this camera is shown alone.
    finger::drag(view(cavity.camera), placeOf(cavity).topLeft(), placeOf(cavity).bottomRight());
}

void Setter::drawAllRegions()
{
    DrawROIWidget& editor = screens().editor;
    for (int camera = 0; camera < numCamera; ++camera) {
        finger::choose(&editor.cameraCombo(), camera);
        for (const int detection : {productDetection, mouldDetection}) {
            finger::choose(&editor.detectionCombo(), detection);
            // Regions are taken to exist in cavity order, so their count is the index of the first
            // cavity without one: with two drawn, it goes on at index 2.
            const std::size_t drawn = m_window->station(camera).data().editStore.regions[detection].size();
            for (std::size_t index = drawn; index < m_moulds[camera].cavities().size(); ++index)
                drawRegion({camera, static_cast<int>(index)});
        }
    }
}

void Setter::openMould()
{
    // The full pictures must have arrived before the mould reports open, or the monitor could
    // judge old ones.
    for (int camera = 0; camera < numCamera; ++camera)
        show(camera, m_moulds[camera].full());
    setInput(Input::EjectorBack, false);
    // Goes off first, so that the monitor sees a change to open even if the input was still on.
    setInput(Input::MouldOpen, false);
    setInput(Input::MouldOpen, true);
    require([this] { return !m_window->monitorState().cycle.countdown[productDetection]; });
}

void Setter::eject(std::optional<Cavity> stuck)
{
    // Every camera gets its empty picture first; the one with the stuck part is then overwritten.
    clearMould();
    if (stuck)
        show(stuck->camera, m_moulds[stuck->camera].holding({stuck->index}));
    setInput(Input::EjectorBack, true);
    require([this] { return !m_window->monitorState().cycle.countdown[mouldDetection]; });
}

void Setter::clearMould()
{
    for (int camera = 0; camera < numCamera; ++camera)
        show(camera, m_moulds[camera].empty());
}

void Setter::await(DisplayState display)
{
    require([&] { return m_window->monitorState().cycle.display == display; });
}

void Setter::awaitAlarmMarks(Cavity cavity, bool shown)
{
    QWidget* picture = view(cavity.camera);
    // A point a third of the way into the part, off its centre. It is then scaled to the view: in
    // one 960 wide, x = 600 becomes 300.
    const QPoint onPart = placeOf(cavity).center() - QPoint(placeOf(cavity).width() / 6, placeOf(cavity).height() / 6);
    const QRect pixel(onPart * picture->width() / screenSize.width(), QSize(1, 1));
    // Waits for the opposite colour first, so that it returns at a change and not somewhere within
    // a blink.
    for (const bool red : {!shown, shown})
        require([&] { return (picture->grab(pixel).toImage().pixelColor(0, 0) == Qt::red) == red; });
}

void Setter::require(const std::function<bool()>& condition)
{
    if (!waitUntil(condition))
        qFatal("The monitor did not do what the lesson expects");
}

QImage Setter::screenshot()
{
    // The lamps follow with the cycle's next pass.
    QTest::qWait(100);
    return m_window->grab().toImage();
}

QRect Setter::placeOf(const QWidget* widget) const
{
    // A hidden widget would still yield coordinates, and the help page would point at nothing.
    if (!widget || !widget->isVisible())
        qFatal("A control that the lesson points at is not shown");
    return {widget->mapTo(&*m_window, QPoint()), widget->size()};
}

QRect Setter::placeOf(Text button) const
{
    return placeOf(finger::findButton(&*m_window, text(button)));
}

// While its camera is shown alone, the screen has the pixels of the image.
QRect Setter::placeOf(Cavity cavity) const
{
    const cv::Rect area = m_moulds[cavity.camera].cavities()[cavity.index];
    return {area.x, area.y, area.width, area.height};
}

void Setter::setInput(int input, bool active)
{
    m_board.setInput(input, active);
    // Without this wait, two quick changes of an input could pass between two readings of the
    // monitor.
    require([&] { return gpControlIO->IOState(ControlPort::Direction::In, input) == active; });
}

void Setter::show(int camera, const cv::Mat& picture)
{
    m_cameras[camera].show(picture);
    // The norm of the difference is zero only if every pixel agrees, so the picture must reach the
    // station unaltered.
    require([&] { return cv::norm(m_window->station(camera).data().working, picture) == 0; });
}

/*
 * Drives a whole main window through machine cycles by feeding it camera frames, board inputs and
 * taps. start() has to come first: it stores the parameters, creates the cameras and opens the
 * window that the other methods reach into. show() and pulse() wait until the monitor has taken
 * over what they changed, and runCycle() and teach() are built from them, so the steps keep their
 * order without fixed pauses.
 */
#include "support/monitorfixture.h"

#include "cameras/view/cammerwidget.h"
#include "core/database.h"
#include "core/globals.h"
#include "core/io/controlport.h"
#include "uikit/skin.h"

#include <QSqlQuery>

namespace {

void store(const std::vector<std::pair<Word, int>>& settings)
{
    Database parameters(parameterDatabase.connection);
    Database serialNumbers(serialNumberDatabase.connection);
    ASSERT_TRUE(parameters.open(parameterDatabase) && serialNumbers.open(serialNumberDatabase));
    WizardPara para;
    para.LoadDatafromFile();
    para[Word::SemiAutomatic] = 1;
    // A detection's delay lies at the base word plus the detection's number.
    para[Word::Delay + productDetection] = para[Word::Delay + mouldDetection] = 0;
    para[Word::AutoGenerateRegion] = 0;
    para.SetOperatorPassword("2468");
    // Applied last, so a test's own value wins: {Word::SemiAutomatic, 0} overrides the 1 set
    // above.
    for (const auto& [word, value] : settings)
        para[word] = value;
    ASSERT_TRUE(para.SaveDatatoFile());
}

} // namespace

void MonitorFixture::start(int cameraCount, const Settings& settings, QSize screenSize)
{
    store(settings);
    for (int camera = 0; camera < cameraCount; ++camera)
        cameras.emplace_back(QString("CAM00000000%1").arg(camera), mould.empty());
    loadSkin();
    window.emplace(nullptr, screenSize);
    finger::showWindow(&*window);
}

void MonitorFixture::show(const cv::Mat& picture, std::optional<int> camera)
{
    // Without a camera this runs from 0 to numCamera - 1; with camera 1 it runs once, for index 1.
    for (int index = camera.value_or(0); index <= camera.value_or(numCamera - 1); ++index) {
        cameras[index].show(picture);
        // The norm of the difference is 0 only when every pixel is equal, so an older frame can't
        // pass for this one.
        ASSERT_TRUE(waitUntil([&] { return cv::norm(window->station(index).data().working, picture) == 0; }));
    }
}

void MonitorFixture::pulse(int input)
{
    // Both levels are awaited. Otherwise the input could drop again before the monitor had read it
    // as active.
    for (const bool active : {true, false}) {
        board.setInput(input, active);
        ASSERT_TRUE(waitUntil([&] { return gpControlIO->IOState(ControlPort::Direction::In, input) == active; }));
    }
}

void MonitorFixture::runCycle(const std::vector<int>& stuck)
{
    show(mould.full());
    pulse(Input::MouldOpen);
    show(mould.empty());
    show(mould.holding(stuck), numCamera - 1);
    pulse(Input::EjectorBack);
    // With no stuck parts it returns right after the pulse; a caller that needs the outcome waits
    // for it, as teach() does.
    if (!stuck.empty()) {
        ASSERT_TRUE(waitUntil([&] { return state().cycle.inAlarm(); }));
    }
}

void MonitorFixture::teach()
{
    user.willAnswer({Answer::Yes});
    tapMenu(Text::Resample);
    runCycle();
    ASSERT_TRUE(editor().isVisible());
    ASSERT_TRUE(clampBecomes(true));

    const cv::Rect cavity = mould.cavities()[0];
    // Scales from the 640 x 480 picture to the screen: at 1920 x 1080, the point (64, 48) becomes
    // (192, 108).
    const auto onScreen = [](cv::Point point) { return QPoint(point.x * gShowW / 640, point.y * gShowH / 480); };
    tapEditor(Text::ChangeArea);
    for (int camera = 0; camera < numCamera; ++camera) {
        if (camera > 0)
            finger::choose(&editor().cameraCombo(), camera);
        tapEditor(Text::DrawRectangle);
        finger::drag(window->views().all()[camera], onScreen(cavity.tl()), onScreen(cavity.br()));
    }
    user.willAnswer({Answer::Yes});
    tapEditor(Text::EndSettings);
    ASSERT_TRUE(clampBecomes(false));
    // The new templates are trained when the result has been shown.
    ASSERT_TRUE(waitUntil([&] { return state().cycle.display == DisplayState::Waiting; }));
}

void MonitorFixture::tapMenu(Text caption)
{
    // The remainder keeps the index within the views: with two cameras, a shownCamera of 2 taps
    // view 0.
    finger::tap(window->views().all()[state().view.shownCamera % numCamera]);
    finger::tapButton(&window->screens().sideMenu, caption);
}

bool MonitorFixture::clampBecomes(bool prohibited)
{
    return waitUntil([&] { return board.output(Output::Clamp) == prohibited; });
}

QStringList MonitorFixture::logLines()
{
    QStringList lines;
    for (QSqlQuery query("SELECT remarks FROM RECORD", Database::named(operationLogDatabase.connection)); query.next();)
        lines << query.value(0).toString();
    return lines;
}

// The monitor as its operator works it, by touch alone.

#include "cameras/view/cammerwidget.h"
#include "core/database.h"
#include "core/globals.h"
#include "core/io/terminals.h"
#include "core/panel.h"
#include "core/programfolder.h"
#include "rig/standintools.h"
#include "support/monitorfixture.h"
#include "support/paintedtext.h"
#include "uikit/boxes/choosebox.h"
#include "uikit/controls/colorbutton.h"

#include <QDir>
#include <QSqlQuery>
#include <gmock/gmock.h>

using testing::Contains;
using Monitor = MonitorFixture;

TEST_F(Monitor, ANewUserTeachesItGetsAnNgAndReleasesIt)
{
    start(1);
    EXPECT_EQ(logLines(), QStringList{"The system is ready, there is 1 cameras"});
    teach();
    EXPECT_EQ(logLines().filter("Detection Mold of camera 1 Added rectangular").size(), 1);

    runCycle();
    EXPECT_TRUE(clampBecomes(false));
    runCycle({0});
    EXPECT_TRUE(waitUntil([&] { return board.output(Output::Alarm) && board.output(Output::Clamp); }));

    // It looks at a frame that comes after the press.
    tapEditor(Text::Redetect);
    ASSERT_TRUE(waitUntil([&] { return state().cycle.image[0][mouldDetection] == ImageState::NgHeld; }));
    EXPECT_TRUE(state().cycle.inAlarm()) << "the part is still there";
    show(mould.empty());
    tapEditor(Text::Redetect);
    EXPECT_TRUE(clampBecomes(false));
    EXPECT_FALSE(editor().isVisible());

    ASSERT_TRUE(waitUntil([] { return gFailNum[0] == 2; }));
    tapMenu(Text::AreaSettings);
    finger::choose(&editor().detectionCombo(), mouldDetection);
    chooseSource(ImageSource::NgRecord);
    tapEditor(Text::PreviousPicture);
    EXPECT_EQ(state().editor.record.index, 1);
    EXPECT_EQ(state().editor.record.image.size(), QSize(640, 480));
}

TEST_F(Monitor, AnNgCanBeSkippedOrBecomeATemplate)
{
    start(2);
    teach();
    runCycle({0});
    tapEditor(Text::AddAsTemplate);
    finger::choose(&editor().cameraCombo(), 0);
    tapEditor(Text::SkipDetection);
    EXPECT_EQ(user.messages, (QStringList{text(Text::SwitchToAlarmCamera), text(Text::SwitchToAlarmCamera)}));

    tapEditor(Text::Redetect);
    EXPECT_TRUE(waitUntil([&] { return state().view.shownCamera == 1; })) << "the view follows the failing camera";
    user.willAnswer({Answer::Yes});
    tapEditor(Text::SkipDetection);
    EXPECT_TRUE(clampBecomes(false));

    runCycle({0});
    finger::tap(window->views().all()[1]);
    user.willAnswer({Answer::Yes});
    tapEditor(Text::AddAsTemplate);
    EXPECT_TRUE(waitUntil([&] { return !state().cycle.inAlarm(); })) << "once the other camera has a new frame";
    tapMenu(Text::MouldSnapshot);
    ASSERT_TRUE(waitUntil([&] { return state().cycle.display == DisplayState::Waiting; })) << "it is good now";

    tapMenu(Text::AreaSettings);
    finger::choose(&editor().detectionCombo(), mouldDetection);
    tapEditor(Text::NextTemplate);
    user.willAnswer({Answer::Yes});
    tapEditor(Text::DeleteTemplate);
    tapEditor(Text::EndSettings);
    EXPECT_FALSE(QFile::exists(templateFile(1, mouldDetection, 1)));
    runCycle({0});
    EXPECT_THAT(logLines(), testing::IsSupersetOf({"Camera 2 do not detect the mold", "Camerar 2 added a template",
                                                   "Camera 2 has deleted the 2 template "}));
}

TEST_F(Monitor, AnAnswerToAnAlarmThatIsOverReleasesNothing)
{
    start(2);
    teach();
    runCycle({0});

    // While the question is open, the door releases the alarm and the next cycle cuts the clamp.
    user.willHandle<ChooseBox>([&](ChooseBox& box) {
        show(mould.empty());
        pulse(Input::SafetyDoor);
        pulse(Input::MouldOpen);
        box.accept();
    });
    tapEditor(Text::SkipDetection);
    EXPECT_THAT(logLines(), testing::Not(Contains(text(Text::LogSkipMouldAllCameras))));
    EXPECT_TRUE(clampBecomes(true));
}

TEST_F(Monitor, WhatIsConfirmedIsSavedThoughAnAlarmCameMeanwhile)
{
    start(1);
    teach();
    tapMenu(Text::AreaSettings);
    finger::choose(&editor().detectionCombo(), mouldDetection);
    tapEditor(Text::ChangeArea);
    tapEditor(Text::DrawRectangle);
    finger::drag(window->views().all()[0], {100, 100}, {300, 200});

    user.willHandle<ChooseBox>([&](ChooseBox& box) {
        runCycle({0});
        box.accept();
    });
    tapEditor(Text::EndSettings);
    EXPECT_TRUE(state().cycle.inAlarm());
    EXPECT_EQ(logLines().filter("Detection Mold of camera 1 Added rectangular  area 2").size(), 1);
    CammerSingleton stored(0);
    ASSERT_TRUE(stored.LoadDatafromFile({640, 480}));
    EXPECT_EQ(stored.regionCount(mouldDetection), 2);
    EXPECT_EQ(window->station(0).data().liveStore, stored);
}

TEST_F(Monitor, AnOperationLogThatVanishesComesBackAndTheOperatorIsTold)
{
    start(1);
    user.notices.clear();
    ASSERT_TRUE(QFile::remove("RECORD.db"));
    user.willAnswer({Answer::Yes});
    tapMenu(Text::StopDetection);
    EXPECT_EQ(user.notices, QStringList{text(Text::OperationLogRemade)});
    EXPECT_EQ(logLines(), QStringList({"The system is ready, there is 1 cameras", text(Text::OperationLogRemade),
                                       text(Text::LogDetectionStopped)}));
}

TEST_F(Monitor, ProtectedActionsNeedALoginAndARefusalChangesNothing)
{
    start(1, {{Word::PasswordProtection, 1}, {Word::ReleaseNeedsDoor, 1}});
    tapMenu(Text::StopDetection);
    EXPECT_EQ(user.loginsAsked, 1);
    EXPECT_TRUE(user.questions.isEmpty());

    user.willLogIn("2468");
    teach();
    finger::tap(&window->screens().statusBar);
    EXPECT_EQ(window->screens().statusBar.content().loggedIn, false);

    runCycle({0});
    chooseSource(ImageSource::Template);
    EXPECT_EQ(gSource, ImageSource::Live);
    EXPECT_EQ(editor().sourceCombo().currentText(), text(Text::LiveImage));
    tapEditor(Text::SkipDetection);
    EXPECT_EQ(user.messages, QStringList{text(Text::SafetyDoorClearsAlarm)});

    chooseSource(ImageSource::RecentNg);
    EXPECT_TRUE(waitUntil([&] { return !board.output(Output::Alarm) && board.output(Output::Clamp); }));
}

TEST_F(Monitor, RegionsThatCouldNotBeSavedAreReported)
{
    start(1, {{Word::AutoGenerateRegion, 1}});
    for (const auto& [detection, picture] :
         {std::pair(productDetection, mould.full()), {mouldDetection, mould.empty()}})
        window->station(0).templates().replace(detection, 0, picture);
    QSqlQuery("DROP TABLE cammer0", Database::named(parameterDatabase.connection));

    user.willAnswer({Answer::Yes, Answer::Yes});
    tapMenu(Text::AreaSettings);
    tapEditor(Text::EndSettings);
    EXPECT_EQ(user.questions, (QStringList{text(Text::AskGenerateArea), text(Text::AskSaveParameters)}));
    EXPECT_EQ(user.messages, QStringList{text(Text::RegionsNotSaved)});
    EXPECT_EQ(window->station(0).data().liveStore.regionCount(productDetection), 1);
}

TEST_F(Monitor, TheCavityBoxesShowAndChangeTheMouldsCavitiesOnEveryDetection)
{
    start(1, {{Word::ShowCavityNumbers, 1}, {Word::ProductDetection, 1}});
    window->station(0).data().liveStore.cavityFlags[mouldDetection][0] = cavityChecked;
    tapMenu(Text::AreaSettings);
    finger::choose(&editor().detectionCombo(), productDetection);
    EXPECT_TRUE(finger::findButton(&*window, "1#")->isChecked());
    finger::tapButton(&*window, "2#");

    finger::choose(&editor().detectionCombo(), mouldDetection);
    EXPECT_TRUE(finger::findButton(&*window, "1#")->isChecked());
    EXPECT_TRUE(finger::findButton(&*window, "2#")->isChecked());
    EXPECT_EQ(window->station(0).data().editStore.cavityFlags[mouldDetection], (std::array{2, 2, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Monitor, TheGridFitsTheScreenAndOneCameraCanBeZoomed)
{
    start(5);
    const std::vector<CammerWidget*>& views = window->views().all();
    EXPECT_EQ(views[2]->geometry(), QRect(QPoint(1282, 0), QPoint(1919, 539)));
    EXPECT_EQ(views[4]->geometry(), QRect(QPoint(641, 540), QPoint(1281, 1079)));

    finger::tap(views[3]);
    EXPECT_EQ(views[3]->geometry(), window->rect());
    for (int press = 0; press < 3; ++press)
        finger::tap(window->childAt(40, 330));
    EXPECT_DOUBLE_EQ(state().view.zoom, 1.44) << "the first press only brings the other buttons";

    tapMenu(Text::MultiScreen);
    EXPECT_EQ(state().view.zoom, 1);
    EXPECT_TRUE(views[0]->isVisible());
}

TEST_F(Monitor, APendingUpdateScriptIsStartedAndLeftToItself)
{
    // It hangs until it is let go, for 20 s at most.
    writeFile("update.sh", "#!/bin/sh\n"
                           "echo >script-started\n"
                           "i=0\n"
                           "while [ ! -e script-may-end ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i + 1)); done\n"
                           "echo >script-ended\n");
    ASSERT_TRUE(QFile::setPermissions("update.sh", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    start(1);
    EXPECT_TRUE(waitUntil([] { return QFile::exists("script-started"); }));
    EXPECT_FALSE(QFile::exists("update.sh"));
    EXPECT_EQ(logLines(), QStringList{"The system is ready, there is 1 cameras"});
    EXPECT_FALSE(QFile::exists("script-ended")) << "the start waited for the script";

    writeFile("script-may-end", "");
    EXPECT_TRUE(waitUntil([] { return QFile::exists("script-ended"); }));
}

TEST_F(Monitor, WithoutCamerasItRunsOnSimulatedOnes)
{
    start(0);
    EXPECT_EQ(user.questions, QStringList{text(Text::AskClearSerialsCameraUnavailable)});
    ASSERT_EQ(numCamera, 2);

    QImage frame(1920, 1080, QImage::Format_RGB32);
    frame.fill(qRgb(77, 77, 77));
    ASSERT_TRUE(frame.save("cammer15/template0.bmp"));
    tapMenu(Text::MouldSnapshot);
    EXPECT_NEAR(cv::mean(window->station(0).data().working)[0], 77, 1);
}

TEST_F(Monitor, AnAlarmWakesTheScreenAndTakesItOver)
{
    start(1);
    teach();
    tapMenu(Text::SystemParameters);
    LCDOnOff(false);
    runCycle({0});

    EXPECT_FALSE(isScreenOff());
    EXPECT_FALSE(window->screens().settings.isVisible());
    tapEditor(Text::Help);
    EXPECT_TRUE(window->screens().help.isVisible());
}

TEST_F(Monitor, NothingOpensBesideTheSettings)
{
    start(1, {{Word::Statistics, 1}, {Word::TemperatureWaveform, 1}}, {1280, 800});
    tapMenu(Text::SystemParameters);
    WizardParaWidget& settings = window->screens().settings;
    ASSERT_TRUE(settings.isVisible());
    ASSERT_FALSE(settings.geometry().contains(5, 400));

    finger::tap(window->views().all()[0], {5, 400});
    EXPECT_FALSE(window->screens().sideMenu.isVisible());
    for (const Text caption : {Text::Help, Text::Statistics, Text::TemperatureWaveform})
        window->screens().sideMenu.button(caption).click();
    EXPECT_FALSE(window->screens().help.isVisible());
    EXPECT_FALSE(window->screens().statistics);
    EXPECT_FALSE(window->screens().temperatures.isVisible());
}

TEST_F(Monitor, TheEditorsLettersAndButtonsKeepClearOfRegionsAndOfItsColumn)
{
    start(1, {}, {1024, 768});
    tapMenu(Text::AreaSettings);
    tapEditor(Text::ChangeArea);
    CammerWidget* view = window->views().all()[0];
    const QRect inLegendCorner(20, 680, 180, 60);
    tapEditor(Text::DrawRectangle);
    finger::drag(view, inLegendCorner.topLeft(), inLegendCorner.bottomRight());
    tapEditor(Text::DrawRectangle);
    finger::drag(view, {950, 300}, {1010, 400});
    finger::tap(view, {500, 150});
    ASSERT_FALSE(view->hasSelectedRegion());

    const QRect column = editor().geometry();
    int checked = 0;
    for (const PaintedText& painted : paintedTexts(view)) {
        if (painted.text.startsWith(text(Text::FilterSize)) || painted.text.startsWith(text(Text::AlarmArea))) {
            EXPECT_FALSE(painted.area.intersects(inLegendCorner)) << painted.text.toStdString();
            ++checked;
        }
        if (painted.text.startsWith("2:")) {
            EXPECT_FALSE(painted.area.intersects(column)) << painted.text.toStdString();
            ++checked;
        }
    }
    EXPECT_EQ(checked, 3);

    for (const bool atLeft : {false, true}) {
        for (const ColorButton* zoom : window->findChildren<ColorButton*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (zoom->isVisible()) {
                EXPECT_FALSE(zoom->geometry().intersects(editor().geometry())) << atLeft;
            }
        }
        tapEditor(Text::DisplaySwitch);
    }
}

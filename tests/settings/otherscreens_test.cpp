/*
 * Drives the help pages, the camera order and the hardware list, which are screens beside the
 * settings screen itself. A test creates its screen as a child of the fixture's window, so start()
 * has to come first. It then taps buttons by their captions and compares pixels, stored serial
 * numbers or label texts.
 */
#include "core/globals.h"
#include "settings/screens/hardwareconfigurationwidget.h"
#include "settings/screens/helpwidget.h"
#include "settings/screens/widgetchangecamera.h"
#include "settings/settingsfixture.h"
#include "uikit/controls/combobox.h"
#include "uikit/controls/editbox.h"

#include <QDir>
#include <QJsonValue>
#include <QLabel>

namespace {

using OtherScreens = SettingsFixture;

TEST_F(OtherScreens, HelpPagesWrapAround)
{
    QDir("help-en").removeRecursively();
    start();
    auto* empty = new HelpWidget(window.get());
    empty->show();
    for (Text button : {Text::NextStep, Text::PreviousStep, Text::Return})
        tap(button);
    EXPECT_EQ(gHelpC, 0);

    QDir().mkdir("help-en");
    QImage picture(200, 200, QImage::Format_RGB32);
    for (int page = 0; page < 52; ++page) {
        picture.fill(qRgb(page, 0, 0));
        // Names from 100 to 151 have three digits throughout, so their order as text is the page
        // order. The red value of a picture is its page number.
        picture.save(QString("help-en/%1.png").arg(100 + page));
    }
    auto* help = new HelpWidget(window.get());
    help->show();
    // A step back from page 0 lands on 49 although there are 52 pictures, so 150.png and 151.png
    // stay outside the round.
    const std::pair<Text, int> steps[] = {
        {Text::PreviousStep, 49}, {Text::NextStep, 0}, {Text::Alarm, alarmHelpPage}, {Text::NextStep, 7}};
    for (const auto& [button, page] : steps) {
        tap(button);
        EXPECT_EQ(help->grab().toImage().pixel(150, 150), qRgb(page, 0, 0));
    }
}

TEST_F(OtherScreens, CameraOrderIsStoredOnceNoPositionIsRepeated)
{
    start(3);
    auto* order = new WidgetChangeCamera(*this, *screen, window.get());
    goTo(Page::Camera);
    field(Text::Exposure)->setValue(55);
    tap(Text::Reorder);
    const NameValueTable serials(serialNumberDatabase);
    const auto firstSerial = serials.read(serialNumberRow(0));
    finger::choose(shown<ComboBox>(order)[0], 1);
    finger::choose(shown<ComboBox>(order)[2], 0);
    tap(Text::Confirm);
    // The boxes now hold 1, 1 and 0, and the message counts the repeated 1 from one, as 2.
    EXPECT_EQ(user.messages, QStringList{text(Text::ValueRepeated).arg(2)});
    EXPECT_EQ(serials.read(serialNumberRow(0)), firstSerial);

    // Makes it 1, 2, 0, where a box holds the new place of its camera: camera 2 goes to row 0,
    // camera 0 to row 1.
    finger::choose(shown<ComboBox>(order)[1], 2);
    tap(Text::Confirm);
    EXPECT_EQ(user.questions, QStringList{text(Text::AskShutDown)});
    EXPECT_EQ(serials.read(serialNumberRow(0)), "CAM000000002");
    EXPECT_EQ(serials.read(serialNumberRow(1)), "CAM000000000");
    EXPECT_EQ(cameras[0].setting("ExposureTime").toInt(), 30000) << "what was only tried must not stay";
}

TEST_F(OtherScreens, HardwareScreenListsItsFile)
{
    writeFile("conf.txt", "Cameras\r\n\r\nCount\t9\r\nCPU_Type\tARM_A53\tignored\r\n");
    start(2);
    auto* hardware = new HardwareConfigurationWidget(*screen, window.get());
    hardware->show();
    QStringList texts;
    for (const QLabel* label : shown<QLabel>(hardware))
        texts << label->text();
    // Count shows the two cameras started above instead of the file's 9, underscores become
    // blanks, and a third column is dropped.
    EXPECT_EQ(texts, QStringList({"Cameras", "", "Count", "2", "CPU Type", "ARM A53"}));
    tap(Text::Confirm);
    EXPECT_TRUE(screen->isVisible() && hardware->isHidden());
}

} // namespace

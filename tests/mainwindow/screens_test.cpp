// Every screen of the monitor on the small panel, in each language: the letters must stay readable.
// With SCREENSHOTS naming a folder, the tour also leaves a picture of each screen there.

#include "cameras/view/cammerwidget.h"
#include "core/credentials.h"
#include "core/database.h"
#include "core/globals.h"
#include "netsettings/cards/network_carditem.h"
#include "netsettings/cards/network_carditem_setdia.h"
#include "netsettings/cyclerecords/pelto_record_dia.h"
#include "netsettings/networksettingdialog.h"
#include "platform/host.h"
#include "rig/standintools.h"
#include "settings/io/iowidget.h"
#include "settings/pages/settingspages.h"
#include "support/monitorfixture.h"
#include "support/paintedtext.h"
#include "uikit/boxes/choosebox.h"
#include "uikit/boxes/choosecalinumwidget.h"
#include "uikit/boxes/modifytimewidget.h"
#include "uikit/boxes/passwordbox.h"
#include "uikit/boxes/warnbox.h"
#include "uikit/controls/edit.h"
#include "uikit/controls/editbox.h"
#include "uikit/controls/editparam.h"
#include "uikit/pads/numberinput.h"
#include "uikit/pads/numcharinput.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace {

// The small layout's own sizes of each kind of text. The names under the status bar's lamps and the units inside the
// numeric fields are its smallest letters.
double smallestSizeOf(const QWidget* widget)
{
    // A unit is a widget of its own inside the field, so it is known by its parent's class and not
    // by its own.
    const QWidget* parent = widget->parentWidget();
    if (widget->inherits("IOStatusWidget") || (parent && parent->inherits("EditParam")))
        return 10;
    if (widget->inherits("ColorButton"))
        return gLan == Language::SimplifiedChinese ? 16 : 13;
    if (widget->inherits("CheckBox") || widget->inherits("Slider"))
        return 14;
    return 12;
}

// Two wired cards and a Wi-Fi card, as the card script has described them.
void describeCards()
{
    writeFile(platform::hostPath("/proc/net/dev"), "Inter-|   Receive\n face |bytes    packets\n"
                                                   "  eth0: 0 17 0\n  eth1: 0 17 0\n wlan0: 0 17 0\n");
    // The second wired card has no netmask and the Wi-Fi card below no address, so the network
    // screens are also measured with incomplete entries.
    writeFile(platform::hostPath("/etc/netplan/netplan_prejson.txt"),
              R"({"netcard_info": [{"name": "eth0", "address": "192.168.100.110", "netmask": "255.255.255.0",
                  "describe": "LAN"}, {"name": "eth1", "address": "10.0.0.2", "describe": "Cameras"}]})");
    writeFile(platform::hostPath("/etc/netplan/wifi_prejson.txt"),
              R"({"netcard_info": [{"name": "wlan0", "iswifi": true, "hotname": "Hall", "isdhcp": true}]})");
}

// The language is a row of the parameters, which the monitor loads as it starts.
void storeLanguage(Language language)
{
    Database parameters(parameterDatabase.connection);
    Database serialNumbers(serialNumberDatabase.connection);
    ASSERT_TRUE(parameters.open(parameterDatabase) && serialNumbers.open(serialNumberDatabase));
    // Everything is loaded before the save, so the other parameters keep their stored values. The
    // language is set between the two, because a load afterwards could put the old one back.
    WizardPara para;
    para.LoadDatafromFile();
    gLan = language;
    ASSERT_TRUE(para.SaveDatatoFile());
}

// One run of a tour: the panel size that the monitor is started with and the language stored for
// it.
struct Tour {
    QSize screen;
    Language language;
};

// Starts a whole monitor for each Tour and offers look(), which the tests call once a screen is
// open. Its checks are EXPECTs, so one unreadable caption does not end the walk and a single run
// lists the failures of the later screens too.
class ScreenTour : public MonitorFixture, public testing::WithParamInterface<Tour> {
protected:
    void SetUp() override
    {
        // The language and the card files have to be in place before start(), since the monitor
        // reads its parameters as it starts.
        const Language language = GetParam().language;
        storeLanguage(language);
        describeCards();
        Settings settings{{Word::Statistics, 1}, {Word::TemperatureWaveform, 1}, {Word::ShowManualSnapshot, 1}};
        // Called from SetUp and not from a constructor, so the override of a derived tour is the
        // one that runs.
        const Settings extra = extraSettings();
        settings.insert(settings.end(), extra.begin(), extra.end());
        start(2, settings, GetParam().screen);
    }

    virtual Settings extraSettings() const { return {}; }

    // Measures what the screen shows, and keeps a picture of it.
    void look(const QString& name, QWidget* top = nullptr)
    {
        // Screens inside the main window need no second argument. A dialog or a screen with a
        // window of its own is passed in, and positions are then measured from its corner.
        top = top ? top : &*window;
        // Lets the event loop run, so that pending layouts and repaints are done before anything
        // is measured.
        QTest::qWait(50);
        // Taken before the checks, so a screen that fails them still leaves its picture, named for
        // instance en-1024x768-menu.png. The folder must exist already, as saving does not create
        // it.
        if (const QString folder = qEnvironmentVariable("SCREENSHOTS"); !folder.isEmpty()) {
            const QString file =
                QString("%1/%2-%3x%4-%5.png").arg(folder, languageTag()).arg(gShowW).arg(gShowH).arg(name);
            top->grab().save(file);
        }
        const std::vector<PaintedText> texts = paintedTexts(top);
        for (const PaintedText& painted : texts) {
            const std::string where = name.toStdString() + ": \"" + painted.text.toStdString() + "\" in " +
                                      painted.widget->metaObject()->className();
            EXPECT_GE(painted.pixelSize, smallestSizeOf(painted.widget)) << where;
            // A letter's box may reach a little past what it is written in.
            const QRect room(painted.widget->mapTo(top, QPoint()), painted.widget->size());
            EXPECT_TRUE(room.marginsAdded(QMargins(3, 3, 3, 3)).contains(painted.area)) << where << " is cut off";
        }
        expectWhole(name, top, texts);
        ++looked;
    }

    // A line that would stand outside its widget is not painted at all, so what a caption shows is compared with it.
    static void expectWhole(const QString& name, QWidget* top, const std::vector<PaintedText>& texts)
    {
        // Wrapping changes the blanks, and the & that marks a shortcut is not painted, so both are
        // dropped from either side before comparing: "&Save as" and "Save" over "as" both give
        // "Saveas".
        const auto letters = [](QString text) { return text.remove(QRegularExpression(R"([\s&])")); };
        QList<QWidget*> widgets = top->findChildren<QWidget*>();
        // findChildren leaves out the widget it is called on, which may itself carry a caption.
        widgets << top;
        for (const QWidget* widget : widgets) {
            QString caption;
            // The text of a rich label holds its markup, which is not painted, so such a label is
            // left without a caption and skipped below.
            if (const auto* label = qobject_cast<const QLabel*>(widget); label && label->textFormat() != Qt::RichText)
                caption = label->text();
            else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
                caption = button->text();
            else if (const auto* combo = qobject_cast<const QComboBox*>(widget))
                caption = combo->currentText();
            // Dialogs are children of the widget that opened them but windows of their own. They
            // are not part of this picture and would seem to show nothing.
            if (!widget->isVisible() || widget->window() != top->window() || letters(caption).isEmpty())
                continue;
            // A caption can be painted in several pieces, such as one per line, so the pieces are
            // joined in the order they were painted.
            QString shown;
            for (const PaintedText& painted : texts)
                shown += painted.widget == widget ? painted.text : QString();
            EXPECT_EQ(letters(shown), letters(caption))
                << name.toStdString() << ": " << widget->metaObject()->className() << " shows less than its text";
        }
    }

    static QString languageTag()
    {
        // Indexed by the number of the language, so the order must follow that of the Language
        // enum.
        constexpr const char* tags[] = {"zh", "en", "tw"};
        return tags[static_cast<int>(gLan)];
    }

    WizardParaWidget& settings() { return window->screens().settings; }

    // The widget is tapped like a user would, so it must be on the page that is open. That is why
    // the tours go back through ToAdvanced before opening a page that hangs below it.
    void toPage(Role role) { finger::tap(settings().pages().find<QWidget>(role)); }

    // Counted by look() and compared with a floor at the end of the long tour.
    int looked = 0;
};

// One continuous walk: each step starts from the screen that the step before left open, so screens
// cannot be reordered or taken out without checking how the next one is reached. The order is the
// alarm, the menu's screens, the editor, the settings with their dialogs, and last the windows
// that are shown directly.
TEST_P(ScreenTour, EveryScreenReadsAtTheBodySizeOrLarger)
{
    look("cameras");
    teach();
    // Leaves the monitor in an alarm, which the next looks need. It lasts until the redetection
    // below.
    runCycle({0});
    look("alarm");
    finger::choose(&editor().cameraCombo(), numCamera - 1);
    look("alarm-camera");
    chooseSource(ImageSource::RecentNg);
    look("recent-ng");
    chooseSource(ImageSource::NgRecord);
    look("ng-records");
    chooseSource(ImageSource::Live);
    // The empty mould has to be in view before the redetection, which then ends the alarm. The
    // tour stops here if it does not, since the later steps expect a monitor at rest.
    show(mould.empty());
    tapEditor(Text::Redetect);
    ASSERT_TRUE(waitUntil([&] { return !state().cycle.inAlarm(); }));

    tapMenu(Text::MultiScreen);
    finger::tap(window->views().all()[0]);
    look("menu");

    tapMenu(Text::Help);
    look("help");
    finger::tapButton(&window->screens().help, Text::Return);

    tapMenu(Text::Statistics);
    // The statistics screen is held by a pointer that may be empty, so it is checked before look()
    // and hide() use it.
    ASSERT_TRUE(window->screens().statistics);
    look("statistics", &*window->screens().statistics);
    window->screens().statistics->hide();

    finger::tap(window->views().all()[0]);
    tapMenu(Text::TemperatureWaveform);
    look("temperature", &window->screens().temperatures);
    window->screens().temperatures.hide();

    finger::tap(window->views().all()[0]);
    tapMenu(Text::AreaSettings);
    look("editor-template");
    tapEditor(Text::ChangeArea);
    tapEditor(Text::DrawRectangle);
    finger::drag(window->views().all()[0], {gShowW / 5, gShowH / 5}, {gShowW / 3, gShowH / 3});
    // The tap lands inside the rectangle just drawn, as a quarter lies between a fifth and a
    // third: at 1024 by 768 the drag runs from (204, 153) to (341, 256) and the tap is at (256,
    // 192).
    finger::tap(window->views().all()[0], {gShowW / 4, gShowH / 4});
    look("editor-region");
    // Answers, logins and box handlers are arranged before the tap that needs them, because the
    // tap does not return while the box is waiting.
    user.willAnswer({Answer::No});
    tapEditor(Text::EndSettings);

    finger::tap(window->views().all()[0]);
    tapMenu(Text::SystemParameters);
    look("settings-system");
    toPage(Role::ToCamera);
    look("settings-camera");
    user.willLogIn(serviceAccessCode());
    toPage(Role::ToAdvanced);
    look("settings-advanced");
    // Shows the factory parameters, which add to the camera page, so that page is looked at a
    // second time.
    finger::tap(settings().pages().find<QWidget>(Word::ShowFactoryParameters));
    toPage(Role::ToCamera);
    look("settings-camera-factory");
    toPage(Role::ToIo);
    look("settings-io");
    // The I/O page depends on the function chosen, so it is measured again for two other entries
    // of the list.
    finger::choose(settings().pages().find<QComboBox>(Word::FunctionChosen), 1);
    look("settings-io-two-colour");
    finger::choose(settings().pages().find<QComboBox>(Word::FunctionChosen), 4);
    look("settings-io-multi");
    toPage(Role::CustomIo);
    look("io-assignment");
    finger::tapButton(&settings().ioAssignment(), Text::Confirm);
    toPage(Role::IoNames);
    look("io-names", &window->screens().ioNames);
    finger::tapButton(&window->screens().ioNames, Text::Confirm);
    toPage(Role::ToAdvanced);
    toPage(Role::Records);
    look("settings-records");

    toPage(Role::ToAdvanced);
    // The field inside the box is what opens the pad. The pad has to be confirmed before the next
    // tap, or it would still be in the way.
    finger::tap(settings().pages().find<EditBox>(Word::ScreenOffTime)->field());
    look("digit-pad");
    finger::tapConfirm();
    finger::tap(settings().pages().find<QWidget>(Role::GroupName));
    look("character-pad");
    finger::tapConfirm();

    // The handler runs while the box is open and must close it. Without the reject, the tap on
    // ModifyTime below would not come back.
    user.willHandle<ModifyTimeWidget>([&](ModifyTimeWidget& box) {
        look("clock", &box);
        box.reject();
    });
    toPage(Role::ModifyTime);
    user.willHandle<ChooseCaliNumWidget>([&](ChooseCaliNumWidget& box) {
        look("calibration", &box);
        box.reject();
    });
    toPage(Role::Calibrate);

    user.willHandle<NetworkSettingDialog>([&](NetworkSettingDialog& dialog) {
        look("network", &dialog);
        // Handlers nest here: this one is arranged inside the network dialog's own handler, just
        // before the tap that opens the card's dialog on top of it.
        user.willHandle<Network_CardItem_SetDia>([&](Network_CardItem_SetDia& card) {
            look("network-card", &card);
            card.reject();
        });
        finger::tap(dialog.findChildren<Network_CardItem*>().last()->findChild<QPushButton*>());
        finger::tapButton(&dialog, "Ping");
        look("network-ping", &dialog);
        user.willHandle<Pelto_Record_Dia>([&](Pelto_Record_Dia& records) {
            look("cycle-records", &records);
            records.reject();
        });
        // Found by a fixed Chinese caption and not through Text, so the button must carry it in
        // each language of the tour.
        finger::tapButton(&dialog, "周期记录");
        dialog.reject();
    });
    toPage(Role::ToNetwork);

    toPage(Role::ToCamera);
    toPage(Role::Reorder);
    look("camera-order");
    window->screens().cameraOrder.hide();

    // Shown directly, without a path through the menus, and hidden again so that it does not cover
    // what follows.
    window->screens().hardware.show();
    look("hardware");
    window->screens().hardware.hide();

    gpWarnBox->setText(text(Text::NewPasswordSet));
    // show() returns at once, unlike exec(), so this box needs no handler and is hidden by hand.
    gpWarnBox->show();
    look("message", gpWarnBox);
    gpWarnBox->hide();

    user.willHandle<PasswordBox>([&](PasswordBox& box) {
        look("login", &box);
        box.reject();
    });
    gpPasswordBox->exec();

    // Guards against a tour that ends early or skips its screens: with all handlers run it makes
    // 33 looks.
    EXPECT_GT(looked, 25);
}

// The Multi-detection function in force with its longest chain has the most rows on the settings pages.
class LongestChainTour : public ScreenTour {
protected:
    // Both rows are needed: the function itself and the length of its chain. They are stored
    // before the start, so the pages are built with all the rows.
    Settings extraSettings() const override
    {
        return {{Word::FunctionChosen, static_cast<int>(SystemFunction::MultiDetection)},
                {Word::MultiDetectionCount, maxDetections}};
    }
};

// A class of its own keeps this walk short: the long test belongs to ScreenTour and is not
// repeated for the classes derived from it.
TEST_P(LongestChainTour, TheSettingsOfEightDetectionsReadAtTheBodySizeOrLarger)
{
    tapMenu(Text::SystemParameters);
    look("multi-settings-system");
    user.willLogIn(serviceAccessCode());
    toPage(Role::ToAdvanced);
    // Adds the factory rows as well, so that the I/O page is measured at its fullest.
    finger::tap(settings().pages().find<QWidget>(Word::ShowFactoryParameters));
    toPage(Role::ToIo);
    look("multi-settings-io");
    toPage(Role::CustomIo);
    look("multi-io-assignment");
}

INSTANTIATE_TEST_SUITE_P(SmallPanel, LongestChainTour,
                         testing::Values(Tour{{1024, 768}, Language::SimplifiedChinese},
                                         Tour{{1024, 768}, Language::English}));

// The name may be shared with the other class, but two sets for the same class need different
// ones, hence LargerPanels below.
INSTANTIATE_TEST_SUITE_P(SmallPanel, ScreenTour,
                         testing::Values(Tour{{1024, 768}, Language::SimplifiedChinese},
                                         Tour{{1024, 768}, Language::English},
                                         Tour{{1024, 768}, Language::TraditionalChinese}));
// The limits are those of the small panel, whose letters are the smallest.
INSTANTIATE_TEST_SUITE_P(LargerPanels, ScreenTour,
                         testing::Values(Tour{{1280, 800}, Language::English},
                                         Tour{{1920, 1080}, Language::SimplifiedChinese},
                                         Tour{{1920, 1080}, Language::English}));

} // namespace

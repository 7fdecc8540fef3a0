/*
 * Checks the settings screen through its visible controls: layout, access to pages, controls that
 * depend on others, the password, the counters and the operation log. Tests store their parameters
 * first, then call start(), move between pages with goTo() and tap or type. Results are read from
 * the screen, from the globals para and editCopy, and from what the fixture noted in calls, logged
 * and user. Those lists are compared whole, so one extra call or message fails a test too.
 */
#include "cameras/discovery/losswatch.h"
#include "core/globals.h"
#include "netsettings/networksettingdialog.h"
#include "rig/standintools.h"
#include "settings/io/customionamewidget.h"
#include "settings/io/iocheckcombo.h"
#include "settings/io/iowidget.h"
#include "settings/screens/hardwareconfigurationwidget.h"
#include "settings/screens/helpwidget.h"
#include "settings/screens/widgetchangecamera.h"
#include "settings/settingsfixture.h"
#include "uikit/controls/combobox.h"
#include "uikit/controls/edit.h"
#include "uikit/controls/editbox.h"
#include "uikit/longpress.h"

#include <QDir>
#include <QListWidget>
#include <QSqlQuery>
#include <QTableView>

namespace {

using Screen = SettingsFixture;

// Expects the widget to lie inside its parent, which it must have, and its visible direct children
// to lie inside it without sharing a pixel. Further areas are given in the widget's own
// coordinates and are checked together with the children. Areas that merely touch pass: with a
// width of 10, one at x 0 ends at 9 and the next may begin at 10.
void expectOrderly(const QWidget* widget, std::vector<QRect> areas = {})
{
    EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry()));
    for (const QWidget* child : shown<QWidget>(widget))
        areas.push_back(child->geometry());
    for (auto area = areas.begin(); area != areas.end(); ++area) {
        const std::string where = QString("at %1, %2").arg(area->x()).arg(area->y()).toStdString();
        EXPECT_TRUE(widget->rect().contains(*area)) << where;
        // Comparing with the later areas is enough, since an earlier one has already been compared
        // with this one.
        EXPECT_TRUE(std::none_of(area + 1, areas.end(), [&](QRect other) { return other.intersects(*area); })) << where;
    }
}

// The parameters are the size of the screen and the function that the system is set to.
class Layout : public SettingsFixture, public testing::WithParamInterface<std::tuple<QSize, SystemFunction>> {};

TEST_P(Layout, NothingOverlapsOrLeavesItsScreen)
{
    useScreen(std::get<QSize>(GetParam()));
    // Both presets come before start(), which builds the screen from the parameters then in force.
    presetFunction(std::get<SystemFunction>(GetParam()), 8);
    preset({{Word::ShowFactoryParameters, 1}});
    start(8);
    for (Page page : {Page::System, Page::Camera, Page::Io, Page::Advanced, Page::Record}) {
        SCOPED_TRACE(static_cast<int>(page));
        goTo(page);
        std::vector<QRect> inscriptions;
        // Inscriptions are not among the child widgets that expectOrderly finds, so they are
        // collected from the pages and passed in.
        screen->pages().forEachInscription([&](const Control&, const QRect& area) { inscriptions.push_back(area); });
        expectOrderly(screen, inscriptions);
    }

    writeFile("conf.txt", "Board\nCPU_Type\tARM_A53\n");
    // The whole list is built before the first round, so conf.txt has to be written by now.
    // Screens shown in earlier rounds stay open, which doesn't matter, as a round looks only
    // inside its own screen.
    for (QWidget* other : std::initializer_list<QWidget*>{
             &screen->ioAssignment(), new CustomIONameWidget(*screen, window.get()), new HelpWidget(window.get()),
             new WidgetChangeCamera(*this, *screen, window.get()),
             new HardwareConfigurationWidget(*screen, window.get())}) {
        SCOPED_TRACE(other->metaObject()->className());
        other->show();
        expectOrderly(other);
    }
    // In reading order the last box is the lowest one, and the rightmost of its row. It is found
    // only because the loop has left the assignment screen visible.
    expectOrderly(shown<IOCheckComBO>(&screen->ioAssignment()).last());
}

// Three sizes with two functions make six runs.
INSTANTIATE_TEST_SUITE_P(Screens, Layout,
                         testing::Combine(testing::Values(largeScreen, smallScreen, QSize(1280, 800)),
                                          testing::Values(SystemFunction::AutoParts, SystemFunction::MultiDetection)));

TEST_F(Screen, PagesAskForTheAdvancedLevelAndStartAgainOnTheSystemPage)
{
    start();
    grantsRoot = false;
    goTo(Page::Camera);
    // A refused page leaves the camera page in place, which the exposure field proves.
    for (Page refused : {Page::Io, Page::Advanced}) {
        goTo(refused);
        EXPECT_TRUE(field(Text::Exposure));
    }

    bool longPressCancelled = false;
    setLongPressCanceller([&] { longPressCancelled = true; });
    user.willHandle<NetworkSettingDialog>([](NetworkSettingDialog& dialog) { dialog.reject(); });
    tap(Text::NetworkParameters);
    // The callback refers to a local variable, so it is taken out before the test ends.
    setLongPressCanceller({});
    EXPECT_TRUE(longPressCancelled);
    EXPECT_TRUE(field(Text::Exposure));

    screen->hide();
    open();
    EXPECT_TRUE(field(Text::ProductDelay));
}

TEST_F(Screen, ControlsFollowTheOtherControlsBeforeAnyCommit)
{
    start();
    goTo(Page::Camera);
    EXPECT_FALSE(field(Text::Gamma));
    goTo(Page::Advanced);
    tap(Text::ShowFactoryParameters);
    goTo(Page::Camera);
    EXPECT_TRUE(field(Text::Gamma));
    tap(Text::ShowAllParameters);
    goTo(Page::System);
    EXPECT_FALSE(field(Text::FilterSize));

    goTo(Page::Io);
    auto* function = screen->pages().find<ComboBox>(Word::FunctionChosen);
    // The loop sets all five functions in turn without a Confirm. The box for the sides must be
    // visible for 1 and 2, and the button for custom names must exist for 4 alone.
    for (int chosen = 4; chosen >= 0; --chosen) {
        finger::choose(function, chosen);
        EXPECT_EQ(screen->pages().find<ComboBox>(Word::SidesInUse)->isVisible(), chosen == 1 || chosen == 2);
        EXPECT_EQ(finger::findButton(screen, text(Text::CustomIo)) != nullptr, chosen == 4);
    }
}

TEST_F(Screen, SimpleDisplayLeavesOnlyTheImageSettingsOverTheLivePicture)
{
    preset({{Word::ShowFactoryParameters, 1}});
    start(2);
    goTo(Page::Camera);
    tap(Text::SimpleDisplay);
    EXPECT_EQ(calls, QStringList{"ChangeCammer 0"});
    EXPECT_EQ(shown<QAbstractButton>(screen).size(), 4);
    EXPECT_EQ(shown<EditBox>(screen).size(), 7);
    QImage picture(screen->size(), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // Draws the screen without a window background onto a transparent picture, so an alpha of 0
    // means that nothing was painted at this point and the live picture can be seen there.
    screen->render(&picture, {}, {}, QWidget::DrawChildren);
    EXPECT_EQ(qAlpha(picture.pixel(1200, 500)), 0);

    // Opening the screen again ends the simple display, which has no lasting effect on the
    // buttons.
    screen->hide();
    open();
    EXPECT_TRUE(finger::findButton(screen, text(Text::Confirm)));
}

TEST_F(Screen, ANewPasswordCountsOnceItIsCommitted)
{
    start();
    goTo(Page::Advanced);
    const auto change = [&](const QString& first, const QString& second) {
        finger::type(screen->pages().find<Edit>(Role::NewPassword), first);
        finger::type(screen->pages().find<Edit>(Role::RepeatedPassword), second);
        tap(Text::ChangePassword);
    };
    const QString password(40, '7');
    change("12", "");
    change("12", "13");
    // Neither refused attempt may have touched the copy that is being edited.
    EXPECT_EQ(editCopy, para);
    change(password, password);
    EXPECT_EQ(user.messages,
              QStringList({text(Text::PasswordEmpty), text(Text::PasswordsDiffer), text(Text::NewPasswordSet)}));
    // The accepted password is not in force yet; confirm() below brings it into the file. Of the
    // 40 characters typed, the first 32 are what has to match.
    EXPECT_FALSE(para.MatchOperatorPassword(password.left(32)));

    confirm();
    EXPECT_TRUE(stored().MatchOperatorPassword(password.left(32)));
    EXPECT_EQ(logged, QStringList{text(Text::LogSystemParameters) + text(Text::PasswordChanged)});
}

TEST_F(Screen, ResetCountActsAtOnce)
{
    start();
    // Set after start() and without Confirm later on, so the zeros below can only come from the
    // button.
    gAllNum[7] = gFailNum[0] = gLost = 3;
    open();
    tap(Text::ResetCount);
    EXPECT_EQ(gAllNum[7] + gFailNum[0] + gLost, 0);
    EXPECT_EQ(calls, QStringList{"CountWrite"});
    EXPECT_EQ(logged, QStringList{text(Text::CountCleared)});
}

// Makes a log by copying the empty RECORDNULL.db and adding numbered lines. The file must not
// exist yet, because QFile::copy doesn't overwrite. A failed ASSERT leaves this function but not
// the test that called it.
void writeLog(const QString& file, int lineCount)
{
    QDir().mkpath("RECORD");
    QFile::copy("RECORDNULL.db", file);
    Database database("writer");
    ASSERT_TRUE(database.open(file, "RECORD"));
    // One transaction for all lines spares a separate commit for each INSERT.
    Transaction transaction(database.handle());
    for (int line = 0; line < lineCount; ++line)
        database.handle().exec(
            QString("INSERT INTO RECORD VALUES ('10.00.%1', 'Primary', 'line %2')").arg(10 + line / 10).arg(line));
    ASSERT_TRUE(transaction.commit());
}

TEST_F(Screen, RecordPageShowsEachDayNewestFirst)
{
    writeLog("RECORD.db", 2);
    writeLog("RECORD/2024-03-01.db", 300);
    writeFile("RECORD/2024-03-04.db", "damaged");
    // The log in RECORD.db carries no date in its name; it is listed under the day of this clock.
    rig::setClock(QDateTime({2024, 3, 5}, {12, 0}));
    Database live(operationLogDatabase.connection);
    ASSERT_TRUE(live.open(operationLogDatabase));
    live.close(); // As the daily rotation leaves it.
    start();
    goTo(Page::Record);

    auto* days = screen->findChild<QListWidget*>();
    auto* table = screen->findChild<QTableView*>();
    const std::tuple<QString, int, QString> cases[] = {
        {"2024-03-05", 2, "line 1"}, {"2024-03-04", 0, ""}, {"2024-03-01", 300, "line 299"}};
    ASSERT_EQ(days->count(), 3);
    for (int row : {2, 1, 0}) {
        finger::tap(days->viewport(), days->visualItemRect(days->item(row)).center());
        const QAbstractItemModel* model = table->model();
        // The damaged file may give no model or an empty one; both count as 0 rows with no text.
        EXPECT_EQ(std::tuple(days->item(row)->text(), model ? model->rowCount() : 0,
                             model ? model->index(0, 2).data().toString() : ""),
                  cases[row]);
    }
    screen->hide();
}

} // namespace

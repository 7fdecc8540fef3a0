// The message, yes/no, login, clock and calibration boxes.

#include "core/credentials.h"
#include "core/panel.h"
#include "rig/standintools.h"
#include "support/touchfixture.h"
#include "uikit/boxes/choosecalinumwidget.h"
#include "uikit/boxes/modifytimewidget.h"
#include "uikit/boxes/passwordbox.h"
#include "uikit/boxes/warnbox.h"
#include "uikit/controls/combobox.h"
#include "uikit/controls/edit.h"
#include "uikit/controls/editdatetime.h"
#include "uikit/pads/numberinput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSignalSpy>

namespace {

using Boxes = TouchFixture;

TEST_F(Boxes, MessageBoxWorksBeforeTheParametersAreLoaded)
{
    gpWPara = nullptr;
    // Builds the boxes anew while there are no parameters, so their construction is tested along
    // with the message.
    boxes.emplace();
    warn("No database");
    EXPECT_EQ(user.messages, QStringList{"No database"});
    // Must be reached whatever happened above, which is why the check before it is an EXPECT and
    // not an ASSERT.
    gpWPara = &para;
}

TEST_F(Boxes, QuestionsAreAskedInTheMiddleOfTheScreenOverTheMainWindow)
{
    useScreen(smallScreen);
    // Without a frame the window's geometry is exactly that of the screen.
    QWidget mainWindow(nullptr, Qt::FramelessWindowHint);
    mainWindow.setGeometry({{}, smallScreen});
    boxes->attachTo(&mainWindow);
    finger::showWindow(&mainWindow);
    EXPECT_FALSE(gpWarnBox->isVisible() || gpChooseBox->isVisible() || gpNumPad->isVisible());

    user.willAnswer({Answer::Yes, Answer::No});
    EXPECT_TRUE(ask("First?"));
    EXPECT_FALSE(ask("Second?"));
    EXPECT_EQ(user.questions, QStringList({"First?", "Second?"}));
    // Centred on 1024 x 768: (1024 - 420) / 2 = 302 and (768 - 180) / 2 = 294.
    EXPECT_EQ(gpChooseBox->geometry(), QRect(302, 294, 420, 180));

    showNotice("Camera lost");
    // The part of the joint picture where the notice lies must equal the notice itself, which
    // proves that it is drawn on top.
    EXPECT_EQ(GlobalBoxes::grabWithBoxes(&mainWindow).copy(gpWarnBox->geometry()).toImage(),
              gpWarnBox->grab().toImage());
}

TEST_F(Boxes, OnlyAMessageWakesTheScreen)
{
    const QSignalSpy woken(gpWarnBox, &WarnBox::screenWoken);
    // Shown while the screen is on, this message must not emit screenWoken. The single signal
    // counted at the end belongs to the notice.
    warn("The screen is on");
    LCDOnOff(false);
    EXPECT_FALSE(ask("Anybody there?"));
    EXPECT_TRUE(isScreenOff());

    showNotice("Camera lost");
    EXPECT_FALSE(isScreenOff());
    EXPECT_EQ(woken.size(), 1);
}

TEST_F(Boxes, NoticeBlocksNothingUnlessItLiesOverAModalBox)
{
    showNotice("Camera lost");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // A notice is withdrawn by its text, so a caller cannot take away somebody else's.
    withdrawNotice("Another message");
    EXPECT_TRUE(gpWarnBox->isVisible());
    withdrawNotice("Camera lost");
    EXPECT_FALSE(gpWarnBox->isVisible());

    user.willHandle<ChooseBox>([](ChooseBox& box) {
        // A modal box keeps input from the windows around it. The notice must still take its tap
        // here, and afterwards the question must take its own.
        showNotice("No cycle start");
        finger::tapButton(gpWarnBox, Text::Confirm);
        finger::tapButton(&box, Text::Yes);
    });
    EXPECT_TRUE(ask("Save?"));
}

TEST_F(Boxes, MessageThatIsWaitedOnOutlastsWhatInterruptsIt)
{
    user.willHandle<WarnBox>([](WarnBox& box) {
        // One box serves all messages. The notice replaces the text that is waited on, and the
        // nested warn() runs to its end inside this handler; after both, "Outer" must be back and
        // still wait for its confirmation.
        showNotice("No cycle start");
        EXPECT_EQ(box.text(), "No cycle start");
        withdrawNotice("No cycle start");
        warn("Inner");
        EXPECT_EQ(box.text(), "Outer");
        finger::tapButton(&box, Text::Confirm);
    });
    warn("Outer");
    EXPECT_EQ(user.messages, QStringList({"Outer", "Inner"}));
}

TEST_F(Boxes, PasswordDecidesTheAccessLevel)
{
    // Fixes the suffix used below: 5 March, 17:10 gives "030517", which is month, day and hour.
    rig::setClock({{2024, 3, 5}, {17, 10}});
    const QString code = serviceAccessCode();
    // With protection on, the service code counts only with its suffix, and with protection off
    // only without. In the last row the operator's password equals the code, and the higher level
    // wins. The rows for LoggedOut follow rows that logged in, so a wrong entry must also end the
    // level before it.
    const struct {
        bool protection;
        QString operatorPassword, typed;
        AccessLevel level;
    } cases[] = {
        {true, "123", "123", AccessLevel::Primary},
        {true, "123", code + "030517", AccessLevel::Advanced},
        {true, "123", code, AccessLevel::LoggedOut},
        {false, "123", code, AccessLevel::Advanced},
        {false, "123", code + "030517", AccessLevel::LoggedOut},
        {false, code, code, AccessLevel::Advanced},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.typed.toStdString());
        para.set(Word::PasswordProtection, each.protection);
        para.SetOperatorPassword(each.operatorPassword);
        user.willLogIn(each.typed);
        EXPECT_EQ(gpPasswordBox->exec() == QDialog::Accepted, each.level != AccessLevel::LoggedOut);
        EXPECT_EQ(state.access, each.level);
        // The box must not leave its field as the current edit, or later keys would go to a field
        // that is no longer shown.
        EXPECT_EQ(Edit::current(), nullptr);
    }
}

TEST_F(Boxes, CancelKeepsALoginAndAWrongPasswordEndsIt)
{
    para.SetOperatorPassword("123");
    state.access = AccessLevel::Primary;
    // No login is scripted here, so the box is cancelled and the level from before must stay.
    EXPECT_EQ(gpPasswordBox->exec(), QDialog::Rejected);
    EXPECT_EQ(state.access, AccessLevel::Primary);

    user.willHandle<PasswordBox>([&](PasswordBox& box) {
        // The entry is judged as soon as the typing ends. A wrong one logs out, empties the field
        // and leaves the box open for another try.
        finger::type(box.field(), "9");
        EXPECT_EQ(state.access, AccessLevel::LoggedOut);
        EXPECT_EQ(box.field()->text(), "");
        EXPECT_EQ(box.field()->placeholderText(), text(Text::PasswordWrong));

        finger::tap(box.field());
        finger::tapKeys("123");
        // A tap beside the field ends the typing as well, so the password is accepted without the
        // confirm key.
        finger::tap(&box, {20, 20});
    });
    EXPECT_EQ(gpPasswordBox->exec(), QDialog::Accepted);
    EXPECT_EQ(state.access, AccessLevel::Primary);
}

TEST_F(Boxes, LoginPadLeavesTheAnswersFreeAndStaysInTheBox)
{
    para.SetOperatorPassword("123");
    for (const QSize screen : {largeScreen, smallScreen}) {
        useScreen(screen);
        user.willHandle<PasswordBox>([&](PasswordBox& box) {
            finger::tap(box.field());
            ASSERT_TRUE(gpNumPad->isVisible());
            // Geometries are relative to the parent, so this and the comparison with the buttons
            // hold only for a pad that is a child of the box.
            EXPECT_TRUE(box.rect().contains(gpNumPad->geometry()));
            EXPECT_TRUE(QRect({}, screen).contains(box.geometry()));
            for (const Text answer : {Text::Confirm, Text::Cancel}) {
                const QRect button = finger::findButton(&box, text(answer))->geometry();
                EXPECT_FALSE(button.intersects(gpNumPad->geometry())) << text(answer).toStdString();
            }
            finger::tapKeys("123");
            finger::tapButton(&box, Text::Confirm);
        });
        EXPECT_EQ(gpPasswordBox->exec(), QDialog::Accepted);
    }
}

TEST_F(Boxes, ClockBoxSetsBothClocksAndReportsAFailure)
{
    rig::setClock({{2024, 3, 5}, {19, 8}});
    ModifyTimeWidget box;
    box.editor()->ShowDateTime();
    EXPECT_EQ(box.editor()->dateTime().date(), QDate(2024, 3, 5));

    box.editor()->setDateTime({{2025, 12, 1}, {19, 8, 9}});
    EXPECT_TRUE(box.editor()->setSysDateTime());
    // The order matters: hwclock --systohc copies the system clock to the hardware clock, so
    // running it first would store the old time.
    EXPECT_EQ(rig::toolCalls(),
              std::vector<QStringList>({{"date", "-s", "2025-12-01 19:08:09"}, {"hwclock", "--systohc"}}));

    // The tool now ends with code 1, which setSysDateTime() must pass on as false.
    rig::scriptTool("date", {{}, 1});
    EXPECT_FALSE(box.editor()->setSysDateTime());
}

TEST_F(Boxes, CalibrationBoxOffersItsPointCountsOnBothScreens)
{
    for (const QSize screen : {largeScreen, smallScreen}) {
        useScreen(screen);
        // Built anew in each round, after the screen's size is set, so that it is laid out for
        // that screen.
        ChooseCaliNumWidget box;
        const QSignalSpy clicks(box.combo(), &ComboBox::clicked);
        // Must be set up before exec(), which does not return until the box is answered.
        user.willHandle<ChooseBox>([&](ChooseBox&) {
            finger::choose(box.combo(), 2);
            finger::tapButton(&box, Text::Yes);
        });
        EXPECT_EQ(box.exec(), QDialog::Accepted);
        EXPECT_EQ(box.pointCount(), 25);
        EXPECT_EQ(clicks.size(), 1);
        EXPECT_TRUE(box.rect().contains(box.combo()->geometry()));
    }
}

} // namespace

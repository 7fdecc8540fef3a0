// Edits, numeric fields and the two keypads, worked by a finger.

#include "support/touchfixture.h"
#include "uikit/boxes/passwordbox.h"
#include "uikit/controls/editbox.h"
#include "uikit/controls/editparam.h"
#include "uikit/pads/numberinput.h"
#include "uikit/pads/numcharinput.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QTest>

#include <climits>
#include <memory>

namespace {

class Typing : public TouchFixture {
protected:
    Typing()
    {
        screen.resize(largeScreen);
        finger::showWindow(&screen);
    }

    // The parent among the arguments owns the widget and deletes it. The show() is needed because
    // a child added to a window that is already visible stays hidden until then.
    template <typename Widget, typename... Arguments>
    Widget* add(Arguments... arguments)
    {
        auto* widget = new Widget(arguments...);
        widget->show();
        return widget;
    }

    QWidget screen;
};

TEST_F(Typing, DigitPadReplacesTheTextAndConfirmEndsTheEditing)
{
    auto* edit = add<Edit>(Edit::DigitPad, &screen);
    edit->setText("10432");

    // The first tap on a digit field empties it, so typing replaces the old number instead of
    // adding to it.
    finger::tap(edit);
    EXPECT_EQ(edit->text(), "");
    // The backspace takes the final 0 and the 7 takes its place.
    finger::tapKeys("1234567890");
    finger::tapBackspace();
    finger::tapKeys("7");
    finger::tapConfirm();

    EXPECT_EQ(edit->text(), "1234567897");
    EXPECT_EQ(Edit::current(), nullptr);
    EXPECT_FALSE(gpNumPad->isVisible());
}

TEST_F(Typing, CharacterPadAppendsFromAllPagesAndReopensOnSmallLetters)
{
    auto* edit = add<Edit>(Edit::CharacterPad, &screen);
    edit->setText("x");

    finger::type(edit, "a_Z\\\"m9Q");
    EXPECT_EQ(edit->text(), "xa_Z\\\"m9Q");
    // Unlike the digit pad, confirming here leaves the edit current although its pad is gone.
    EXPECT_EQ(Edit::current(), edit);
    EXPECT_FALSE(gpNumCharPad->isVisible());

    finger::tap(edit);
    finger::tapBackspace();
    // The last letter typed was a capital Q. That a key "q" can be found now shows that the pad
    // went back to small letters.
    finger::tapButton(gpNumCharPad, "q");
    EXPECT_EQ(edit->text(), "xa_Z\\\"m9q");
}

TEST_F(Typing, NumericFieldStoresWhatItShows)
{
    // Each case starts at 42, which must survive when nothing is typed. The upper limit acts
    // during typing: "3000" is held at 255, so one backspace leaves 25. The lower limit must wait
    // until the end, or the 1 of "120" would turn into 30 at once. With a scale of 10 the stored
    // 25 is shown as 2.5.
    const struct {
        int min, max, scale;
        const char* keys; // '<' is the backspace.
        int value;
        const char* shown;
        bool zeroIsOff = false;
    } cases[] = {
        {0, 1000, 10, "25", 25, "2.5"},
        {10, 100, 1, "2", 10, "10"},
        {10, 100, 1, "25", 25, "25"},
        {30, 9999, 1, "120", 120, "120"},
        {30, 9999, 1, "120<5", 125, "125"},
        {0, 255, 1, "3000<", 25, "25"},
        {0, 1000, 1, "123<", 12, "12"},
        {0, 1000, 10, "123<9", 129, "12.9"},
        {1, 1000, 1, "5<7", 7, "7"},
        {0, 1000, 1, "", 42, "42"},
        {0, 1000, 1, "<", 42, "42"},
        {0, INT_MAX, 1, "99999999999999", INT_MAX, "2147483647"},
        // Where 0 means "off", taking the typing back must not switch the function off.
        {30, 9999, 1, "5<", 42, "42", true},
        {30, 9999, 1, "45<<", 42, "42", true},
        {30, 9999, 1, "5<<6", 30, "30", true},
        {30, 9999, 1, "0", 0, "0", true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.keys);
        EditBox box(each.min, each.max, &screen, "Delay", "S",
                    each.scale == 1 ? ValueDisplay::Integer : ValueDisplay::Decimal, each.scale);
        // Set before the value and the typing, since it decides whether 0 is taken or raised to
        // the minimum.
        box.setUse0(each.zeroIsOff);
        box.setValue(42);
        box.show();

        finger::tap(box.field());
        for (const QChar key : QString(each.keys))
            key == '<' ? finger::tapBackspace() : finger::tapKeys(key);
        finger::tapConfirm();

        EXPECT_EQ(box.value(), each.value);
        EXPECT_EQ(box.field()->text(), each.shown);
    }
}

TEST_F(Typing, StepsStayInRangeAndEveryCheckIsAnnounced)
{
    auto* box = add<EditBox>(30, 40, &screen, "Time-out", "", ValueDisplay::Decimal, 10);
    QList<int> announced;
    // Connected before the first setValue(), whose announcement is the first in the list.
    QObject::connect(box, &EditBox::valueChanged, [&](int value) { announced << value; });

    box->setValue(0);
    box->setUse0(true);
    box->setValue(0);
    for (const char* caption : {"+ 0.1", "- 0.1", "+ 0.5", "+ 0.1", "+ 0.5", "- 0.5", "- 0.1"})
        finger::tapButton(box, caption);
    // The first 0 is raised to 30, the second is kept because 0 is now allowed. A step up from 0
    // leads to 30, and a step down from 30 stays there and does not switch off. 36 + 5 stops at
    // 40. A step that changes nothing is announced too.
    EXPECT_EQ(announced, QList<int>({30, 0, 30, 30, 35, 36, 40, 35, 34}));

    // The button is held and not released, so one press must repeat until the value has gone from
    // 34 to the limit.
    finger::press(finger::findButton(box, "+ 0.1"), {5, 5});
    EXPECT_TRUE(waitUntil([&] { return box->value() == 40; }));
}

TEST_F(Typing, PadIsPlacedBelowItsEditAndWithinItsHost)
{
    auto* outer = add<QWidget>(&screen);
    auto* inner = add<QWidget>(outer);
    outer->setGeometry(20, 10, 1900, 1070);
    inner->setGeometry(200, 100, 1700, 400);
    // The pad's place is given in its host's coordinates. An edit at y = 40 with a height of 40
    // puts it at 85, 5 pixels below; one level up adds the inner widget's (200, 100), two levels
    // also the outer one's (20, 10). If both flags are set, one level wins. The last two rows mark
    // the limit: at 655 the pad still goes below, at 656 it moves up.
    const struct {
        Edit::Flags flags;
        QPoint edit;
        QWidget* host;
        QPoint pad;
    } cases[] = {
        {Edit::DigitPad, {30, 40}, inner, {30, 85}},
        {Edit::HostOneLevelUp, {30, 40}, outer, {230, 185}},
        {Edit::HostTwoLevelsUp, {30, 40}, &screen, {250, 195}},
        {Edit::HostOneLevelUp | Edit::HostTwoLevelsUp, {30, 40}, outer, {230, 185}},
        {Edit::DigitPad, {1600, 200}, inner, {1273, 170}},
        {Edit::DigitPad, {1600, 300}, inner, {1273, 65}},
        {Edit::HostOneLevelUp, {30, 655}, outer, {230, 800}},
        {Edit::HostOneLevelUp, {30, 656}, outer, {230, 526}},
    };
    for (const auto& each : cases) {
        Edit edit(each.flags, inner);
        edit.setGeometry({each.edit, QSize(100, 40)});
        edit.show();
        finger::tap(&edit);
        EXPECT_EQ(gpNumPad->parentWidget(), each.host);
        EXPECT_EQ(gpNumPad->pos(), each.pad) << gpNumPad->x() << ", " << gpNumPad->y();
    }
}

TEST_F(Typing, KeysLeaveTheFocusAloneInAHostThatWouldTakeIt)
{
    // A scroll area takes the focus when it is clicked. If a tapped key let it do so, the editing
    // could end after the first digit.
    auto* area = add<QScrollArea>(&screen);
    area->resize(800, 600);
    auto* edit = add<Edit>(Edit::DigitPad, area->viewport());
    finger::type(edit, "12");
    EXPECT_EQ(edit->text(), "12");
}

TEST_F(Typing, PasswordFieldIsWrittenWithoutTheFocusAndHandsOverToTheNextField)
{
    auto* secret = add<Edit>(Edit::DigitPad, &screen);
    auto* other = add<Edit>(Edit::DigitPad, &screen);
    secret->setEchoMode(QLineEdit::Password);
    secret->setText("old");

    finger::tap(secret);
    finger::tapKeys("77");
    // The edit is written to without having the focus, so nothing in it may depend on focus events
    // while the pad is in use.
    EXPECT_FALSE(secret->hasFocus());
    EXPECT_EQ(secret->text(), "77");

    // Moving the focus to another field ends the editing without the confirm key.
    other->setFocus();
    EXPECT_FALSE(gpNumPad->isVisible());
}

TEST_F(Typing, ReturnKeyOpensAndClosesThePad)
{
    auto* edit = add<Edit>(Edit::CharacterPad, &screen);
    edit->setFocus();
    // The same key opens the pad in the first round and closes it in the second.
    for (const bool shown : {true, false}) {
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(gpNumCharPad->isVisible(), shown);
    }
}

TEST_F(Typing, PadsThatDieWithTheirDialogAreReplaced)
{
    // The second round proves that the replacement pads can be replaced in their turn.
    for (int round = 0; round < 2; ++round) {
        for (const Edit::Flag pad : {Edit::DigitPad, Edit::CharacterPad}) {
            auto dialog = std::make_unique<QDialog>();
            dialog->resize(900, 600);
            auto* doomed = new Edit(pad, dialog.get());
            finger::showWindow(dialog.get());
            finger::tap(doomed);
            finger::tapKeys("1");
            // An open pad is a child of its edit's host, so it is deleted along with the dialog.
            // The global pointers must then lead to new pads, and no deleted edit may remain
            // current.
            dialog.reset();
            EXPECT_EQ(Edit::current(), nullptr);
            ASSERT_TRUE(gpNumPad && gpNumCharPad);

            auto* survivor = add<Edit>(pad, &screen);
            finger::type(survivor, "23");
            EXPECT_EQ(survivor->text(), "23");
        }
    }
    // The password box outlived all those pads and must work with the new ones.
    para.SetOperatorPassword("55");
    user.willLogIn("55");
    EXPECT_EQ(gpPasswordBox->exec(), QDialog::Accepted);
}

} // namespace

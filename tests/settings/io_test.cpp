/*
 * Works the screens that assign outputs, triggers and names to the detections. Choices first go
 * into the edit copy, where other settings pages already see them. para, the database and globals
 * such as gDNum and gaName follow when the settings screen itself is confirmed. The tests
 * therefore confirm twice and look at the state in between.
 */
#include "core/globals.h"
#include "core/io/ionames.h"
#include "settings/io/customionamewidget.h"
#include "settings/io/iocheckcombo.h"
#include "settings/io/iowidget.h"
#include "settings/settingsfixture.h"
#include "uikit/controls/checkbox.h"
#include "uikit/controls/combobox.h"

namespace {

class IoScreens : public SettingsFixture {
protected:
    void openAssignment(int detectionCount)
    {
        presetFunction(SystemFunction::MultiDetection);
        start();
        goTo(Page::Io);
        tap(Text::CustomIo);
        setCount(detectionCount);
    }

    IOWidget* io() const { return &screen->ioAssignment(); }
    // The list starts at two detections, so a count of 3 is item 1.
    void setCount(int count) const { finger::choose(shown<ComboBox>(io()).first(), count - 2); }
    IOCheckComBO* row(int index) const { return shown<IOCheckComBO>(io()).at(index); }
    // Unlike boxes(), this counts hidden boxes too, so slot is a place among all boxes of the row.
    CheckBox* box(int index, int slot) const { return row(index)->findChildren<CheckBox*>().at(slot); }
    ComboBox* trigger(int index) const { return shown<ComboBox>(row(index)).first(); }

    // Row by row: x is ticked, o can be, and a dot is excluded.
    QString boxes() const
    {
        QStringList rows;
        for (const IOCheckComBO* each : shown<IOCheckComBO>(io())) {
            rows << "";
            for (const CheckBox* slot : shown<CheckBox>(each))
                rows.last() += slot->isChecked() ? 'x' : slot->isEnabled() ? 'o' : '.';
        }
        return rows.join(' ');
    }
};

TEST_F(IoScreens, SlotsNeverCrossAndTheLastNeedsAnOwner)
{
    openAssignment(3);
    EXPECT_EQ(boxes(), "x.. .xo ..o");
    finger::tap(box(2, 2));
    // A slot has one owner, and a row can take only slots after those of the rows above and before
    // those of the rows below. With slot 2 ticked in the last row, the middle row loses it.
    EXPECT_EQ(boxes(), "x.. .x. ..x");
    finger::tap(box(1, 1));
    EXPECT_EQ(boxes(), "xo. .o. .ox");
    setCount(2);
    // Going down to 2 drops the tick of the third row, and coming back does not restore it.
    setCount(3);
    EXPECT_EQ(boxes(), "xoo .oo .oo");
    finger::tapButton(io(), Text::Reset);
    EXPECT_EQ(boxes(), "ooo ooo ooo");

    finger::tapButton(io(), Text::Confirm);
    EXPECT_EQ(user.messages, QStringList{text(Text::LastDetectionNotChosen)});
    EXPECT_TRUE(io()->isVisible());
    EXPECT_EQ(editCopy, para);
}

TEST_F(IoScreens, ALongerChainWorksOnceItIsCommitted)
{
    openAssignment(5);
    finger::choose(trigger(0), 3);
    EXPECT_EQ(trigger(1)->count(), 2);
    EXPECT_EQ(trigger(2)->currentText(), gInName[para[Word::InputName + 3]].text());
    finger::tap(box(1, 2));
    finger::tap(box(4, 4));
    finger::choose(shown<ComboBox>(row(4)).last(), static_cast<int>(CutMode::Nothing));
    finger::tapButton(io(), Text::Confirm);
    // Confirming the assignment must not change the running count yet.
    EXPECT_EQ(gDNum, 2);
    goTo(Page::System);
    EXPECT_TRUE(field(Text::Step5Delay) && !field(Text::Step6Delay) && field("re-detect 5th"));

    confirm();
    EXPECT_EQ(gDNum, 5);
    EXPECT_EQ(calls, QStringList{"ChangeDetectNum 5"});
    // Item 3, chosen for row 0, is stored as 4. Row 1 holds slots 1 and 2, which therefore share
    // its trigger, and slot 3 was given to no row.
    const int triggerInputs[] = {4, 4, 4, noTrigger, 5};
    for (int detection = 0; detection < 5; ++detection)
        EXPECT_EQ(para[Word::TriggerInput + detection], triggerInputs[detection]) << detection;
    EXPECT_EQ(stored()[Word::RowCutMode + 4], static_cast<int>(CutMode::Nothing));
    EXPECT_EQ(stored(), para);
}

TEST_F(IoScreens, NamesReachTheAssignmentAndAfterTheCommitTheStatusBar)
{
    presetFunction(SystemFunction::MultiDetection);
    start();
    auto* naming = new CustomIONameWidget(*screen, window.get());
    goTo(Page::Io);
    tap(Text::OkNgPulses);
    tap(Text::IoName);
    finger::choose(shown<ComboBox>(naming)[0], 6);
    finger::choose(shown<ComboBox>(naming)[8], 9);
    tap(Text::Confirm);
    // The global keeps the old name until the commit, while the assignment screen below already
    // shows the new one.
    EXPECT_EQ(gaName[0], "Mol op");

    goTo(Page::Io);
    tap(Text::CustomIo);
    EXPECT_EQ(trigger(0)->currentText(), "Manip");
    EXPECT_EQ(box(0, 0)->text() + ", " + box(0, 1)->text(), "Al thim, Rot");
    finger::tapButton(io(), Text::Confirm);
    confirm();
    EXPECT_EQ(gaName[0] + ", " + gaName[9], "Manip, Rot");
    EXPECT_TRUE(stored().isOn(Word::PulseMode)) << "the visit to the naming screen must not lose an edit";
}

} // namespace

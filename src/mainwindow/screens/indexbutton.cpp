/*
 * Builds the side menu, a column at the right edge with logo, buttons and a combo box for the
 * snapshot step. Places are fixed once in the constructor, while ShowHide decides from the
 * settings which controls can be seen. Buttons are looked up by the text they were created with,
 * even after their caption has changed.
 */
#include "mainwindow/screens/indexbutton.h"

#include "core/fonts.h"
#include "core/globals.h"
#include "core/wizardpara.h"
#include "uikit/controls/colorbutton.h"
#include "uikit/controls/combobox.h"

#include <QFile>
#include <QLabel>
#include <QMouseEvent>

namespace {

constexpr int menuWidth = 240;
constexpr int logoHeight = 110;
constexpr int snapshotWidth = 140;

// From the top. "Snapshot" shares the place of the mould's, since the two are never shown together.
constexpr Text buttonOrder[] = {
    Text::MultiScreen, Text::StopDetection, Text::SystemParameters, Text::Resample,        Text::AreaSettings,
    Text::Statistics,  Text::Help,          Text::MouldSnapshot,    Text::ProductSnapshot, Text::TemperatureWaveform};

// On a low screen the buttons move closer, so that the last one can still be reached.
QRect buttonPlace(int index)
{
    // With a height of 768, (768 - 110) / 10 gives a pitch of 65, and the tenth button ends at
    // 759. From 950 up, the pitch stays at 84.
    const int pitch = std::min(84, (gShowH - logoHeight) / static_cast<int>(std::size(buttonOrder)));
    return {0, logoHeight + index * pitch, menuWidth, pitch - 1};
}

} // namespace

IndexButton::IndexButton(QWidget* parent) : QWidget(parent)
{
    setGeometry(gShowW - menuWidth - 10, 0, menuWidth, gShowH);
    // The order is needed: the step controls take their place from the mould button, and ShowHide
    // touches all of these controls.
    addLogo();
    addButtons();
    addStepCombo();

    m_hideTimer.setInterval(std::chrono::minutes(2));
    m_hideTimer.callOnTimeout(this, &IndexButton::SlotShowHideTimeout);
    ShowHide(false);
    ResetComboChooseManualTrig();
}

void IndexButton::showDetectionRunning(bool running)
{
    button(Text::StopDetection).setText(text(running ? Text::StopDetection : Text::StartDetection));
}

void IndexButton::ShowHide(bool shown)
{
    // With multi-detection, one snapshot button and the step combo box replace the separate mould
    // and product buttons. The settings are read at each call, so a change in them shows after the
    // next one.
    const bool snapshots = gpWPara->isOn(Word::ShowManualSnapshot);
    const bool chained = gpWPara->isMultiDetection();
    button(Text::ProductSnapshot).setVisible(snapshots && !chained && gpWPara->isOn(Word::ProductDetection));
    button(Text::MouldSnapshot).setVisible(snapshots && !chained);
    button(Text::Snapshot).setVisible(snapshots && chained);
    m_stepCombo->setVisible(snapshots && chained);
    button(Text::TemperatureWaveform).setVisible(gpWPara->isOn(Word::TemperatureWaveform));
    button(Text::Statistics).setVisible(gisUseStatistics && gpWPara->isOn(Word::Statistics));
    setVisible(shown);
}

void IndexButton::SlotShowHideTimeout()
{
    m_hideTimer.stop();
    hide();
}

int IndexButton::CurChooseTrig() const
{
    // Gives -1 while the list is empty, which the caller has to expect.
    return m_stepCombo->currentIndex();
}

void IndexButton::ResetComboChooseManualTrig()
{
    // Cleared first, so that a repeated call does not append the steps again. The step texts must
    // follow one another in Text, as they are reached by counting on from Step1.
    m_stepCombo->clear();
    for (int stage = 0; stage < gpWPara->value(Word::MultiDetectionCount); ++stage)
        m_stepCombo->addItem(text(Text::Step1 + stage));
}

void IndexButton::mousePressEvent(QMouseEvent* event)
{
    constexpr int hidingWidth = 110;
    // Only the left part of the menu hides it, and only where no child control takes the press.
    if (event->x() < hidingWidth)
        hide();
    // QWidget ignores the press, so it goes on to the parent.
    QWidget::mousePressEvent(event);
}

void IndexButton::addLogo()
{
    auto* logo = new QLabel(this);
    logo->setGeometry(0, 0, menuWidth, logoHeight);
    logo->setScaledContents(true);
    logo->setPixmap(QPixmap(QFile::exists("./images/logo2.bmp") ? "./images/logo2.bmp" : "./images/logo2.png"));
}

void IndexButton::addButton(Text name, const QRect& place)
{
    auto* button = new ColorButton(text(name), this, ButtonStyle::Large);
    button->setGeometry(place);
    if (isSmallScreen())
        button->setCaptionSize(22);
    m_buttons[name] = button;
}

void IndexButton::addButtons()
{
    int place = 0;
    for (const Text name : buttonOrder) {
        addButton(name, buttonPlace(place));
        // Without statistics the next button takes the same place, which leaves no gap. The
        // statistics button is created all the same, since ShowHide looks it up to hide it.
        if (name != Text::Statistics || gisUseStatistics)
            ++place;
    }
}

void IndexButton::addStepCombo()
{
    const QRect place = button(Text::MouldSnapshot).geometry();
    // Splits the mould button's place: of 240 pixels the button keeps 140, and the combo box gets
    // the other 100.
    addButton(Text::Snapshot, place.adjusted(0, 0, snapshotWidth - menuWidth, 0));

    m_stepCombo = new ComboBox(this);
    m_stepCombo->setGeometry(place.adjusted(snapshotWidth, 0, 0, 0));
    m_stepCombo->setFont(screenFont(33));
    m_stepCombo->setItemHeight(73);
}

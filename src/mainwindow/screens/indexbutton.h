// The side menu: the column of buttons at the right edge that leads to the main window's actions.
#pragma once

#include "core/texts.h"

#include <QTimer>
#include <QWidget>

#include <map>

class ColorButton;
class ComboBox;

class IndexButton : public QWidget {
    Q_OBJECT

public:
    // Starts hidden.
    explicit IndexButton(QWidget* parent);

    // A button goes by the caption that it starts with.
    ColorButton& button(Text name) const { return *m_buttons.at(name); }
    void showDetectionRunning(bool running);

    // Shows or hides the menu, with the optional buttons that the settings ask for.
    void ShowHide(bool shown);
    // The menu hides two minutes after the last call.
    void restartHideTimer() { m_hideTimer.start(); }
    void SlotShowHideTimeout();

    // The stage of the Multi-detection function that "Snapshot" takes.
    int CurChooseTrig() const;
    void ResetComboChooseManualTrig();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void addLogo();
    void addButton(Text name, const QRect& place);
    void addButtons();
    void addStepCombo();

    std::map<Text, ColorButton*> m_buttons;
    ComboBox* m_stepCombo = nullptr;
    QTimer m_hideTimer;
};

// The camera order screen: gives each camera a new position, which it takes at the next start. It starts hidden, and
// shows itself when the settings screen asks for it.
#pragma once

#include <QWidget>

class SettingsHost;
class WizardParaWidget;

class WidgetChangeCamera : public QWidget {
    Q_OBJECT

public:
    WidgetChangeCamera(SettingsHost& host, WizardParaWidget& settings, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void createPositionCombo(int position);
    void SetCameraNO(int position, int index);
    void SlotOK();

    SettingsHost& m_host;
    WizardParaWidget& m_settings;
};

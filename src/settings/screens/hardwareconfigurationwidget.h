// The hardware information screen: the entries of conf.txt, read when it is built. It starts hidden.
#pragma once

#include <QWidget>

class QLabel;
class WizardParaWidget;

class HardwareConfigurationWidget : public QWidget {
    Q_OBJECT

public:
    HardwareConfigurationWidget(WizardParaWidget& settings, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void slotConfirm();

    WizardParaWidget& m_settings;
    QLabel* m_countLabel = nullptr;
};

// The hardware information screen: the entries of conf.txt, read when it is built. It starts hidden.
#pragma once

#include <QWidget>

class WizardParaWidget;

class HardwareConfigurationWidget : public QWidget {
    Q_OBJECT

public:
    HardwareConfigurationWidget(WizardParaWidget& settings, QWidget* parent);
};

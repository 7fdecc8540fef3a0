// The IO naming screen of the Multi-detection function: a function name for each input and output. It starts hidden
// and loaded, and shows itself when the settings screen asks for it.
#pragma once

#include <QWidget>

class WizardParaWidget;

class CustomIONameWidget : public QWidget {
    Q_OBJECT

public:
    CustomIONameWidget(WizardParaWidget& settings, QWidget* parent);
};

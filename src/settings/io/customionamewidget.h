// The IO naming screen of the Multi-detection function: a function name for each input and output. It starts hidden
// and loaded, and shows itself when the settings screen asks for it.
#pragma once

#include "core/capacity.h"

#include <QWidget>

class ComboBox;
class QGridLayout;
class WizardParaWidget;
struct IoName;

class CustomIONameWidget : public QWidget {
    Q_OBJECT

public:
    CustomIONameWidget(WizardParaWidget& settings, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    using Combos = PerDetection<ComboBox*>;

    Combos addTerminals(int gridRow, const IoName& label, const PerDetection<int>& terminals, const QStringList& names);
    void init();
    void accept();

    WizardParaWidget& m_settings;
    QGridLayout* m_grid;
    Combos m_inputs;
    Combos m_outputs;
};

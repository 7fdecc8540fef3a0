// The settings screen. Its pages edit the edit copy, which whoever shows the screen fills from the record in force
// first; "Confirm" commits it. It starts hidden.
#pragma once

#include <QWidget>

#include <memory>

class IOWidget;
class ParameterGroups;
class SettingsHost;

class WizardParaWidget : public QWidget {
    Q_OBJECT

public:
    WizardParaWidget(SettingsHost& host, QWidget* parent);
    ~WizardParaWidget() override;

    const ParameterGroups& parameterGroups() const;
    IOWidget& ioAssignment() const;

    void accept();
    void SlotShutDown();

signals:
    // The screens concerned connect themselves to these.
    void cameraOrderRequested();
    void ioNamingRequested();
};

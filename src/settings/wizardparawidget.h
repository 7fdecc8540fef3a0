// The settings screen. Its pages edit the edit copy, which whoever shows the screen fills from the record in force
// first; "Confirm" commits it. It starts hidden.
#pragma once

#include <QWidget>

#include <memory>

class IOWidget;
class ParameterGroups;
class RecordPage;
class SettingsHost;
class SettingsPages;
enum class Page;

class WizardParaWidget : public QWidget {
    Q_OBJECT

public:
    WizardParaWidget(SettingsHost& host, QWidget* parent);
    ~WizardParaWidget() override;

    const ParameterGroups& parameterGroups() const;
    IOWidget& ioAssignment() const { return *m_ioAssignment; }
    const SettingsPages& pages() const;

    void accept();
    void SlotShutDown();

signals:
    // The screens concerned connect themselves to these.
    void cameraOrderRequested();
    void ioNamingRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Parts;

    void connectControls();
    void WizardParaInit();

    void DoChangePage();
    void turnTo(Page page);
    void SlotToCommon();
    void SlotToCamera();
    void SlotToNetwork();
    void SlotToIO();
    void SlotToAdvance();
    void SlotToRecord();

    void SlotChangeSysFun();
    void SlotChangeShowMode();
    void SlotShowIOWidget();
    void SlotShowCustomIONameWidget();
    void SlotTuneCamera();
    void takeIoAssignment();
    void ResetReCheck1Text(const QString& label);
    void ChangePwd();
    void ResetTotal();

    SettingsHost& m_host;
    std::unique_ptr<Parts> m_parts;
    RecordPage* m_recordPage;
    IOWidget* m_ioAssignment;
    QString m_serialText;
};

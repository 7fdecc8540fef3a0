// A main window reduced to what the settings screens need of it: real camera stations, and a note of every call.
#pragma once

#include "cameras/station/camerastation.h"
#include "platform/tools.h"
#include "rig/foldercamera.h"
#include "settings/pages/settingspages.h"
#include "settings/settingshost.h"
#include "settings/wizardparawidget.h"
#include "support/finger.h"
#include "support/touchfixture.h"

#include <sys/resource.h>

#include <algorithm>

class SettingsFixture : public TouchFixture, public SettingsHost {
public:
    // Starts the cameras and builds the screen, under the parameters that are in force by now.
    void start(int cameraCount = 1);
    // Changes words as if they had been stored before the start.
    void preset(std::initializer_list<std::pair<Word, int>> words);
    void presetFunction(SystemFunction function, int detectionCount = 2);

    void open();
    // Opens the screen if it is hidden.
    void goTo(Page page);
    void tap(Text caption) { finger::tapButton(window.get(), caption); }
    // Taps Confirm, and gives this answer if there is a question.
    void confirm(Answer answer = Answer::Yes);
    // The visible field with this label; null if there is none.
    EditBox* field(const QString& label) const;
    EditBox* field(Text label) const { return field(text(label)); }
    // What the next start would load.
    static WizardPara stored();

    MonitorState& monitorState() override { return state; }
    OperationLog& operationLog() override { return RunningCore::operationLog; }
    CameraStation& station(int camera) override { return *stations.at(camera); }
    bool CheckRoot() override { return grantsRoot; }
    void ChangeCammer() override { calls << QString("ChangeCammer %1").arg(state.view.shownCamera); }
    void repaintViews() override {}
    void CountWrite() override { calls << "CountWrite"; }
    void FLushAll() override;
    void ChangeDetectNum(int count) override { calls << QString("ChangeDetectNum %1").arg(count); }
    void refreshSideMenu() override { calls << "refreshSideMenu"; }
    void ResetComboChooseManualTrig() override {}

    QStringList& logged = RunningCore::operationLog.lines;
    QStringList calls;
    bool grantsRoot = true;
    std::vector<rig::FolderCamera> cameras;
    std::vector<std::unique_ptr<CameraStation>> stations;
    std::unique_ptr<QWidget> window;
    WizardParaWidget* screen = nullptr;
};

// While it lives, no file can grow beyond this size.
class FullDisk {
public:
    explicit FullDisk(rlim_t largestFile = 1000);
    ~FullDisk();

private:
    rlimit m_former{};
};

platform::ToolResult runStartScript();

// The names of the tools that were run, in order.
QStringList toolsRun();

// The visible children of a type, in reading order.
template <typename Widget>
QList<Widget*> shown(const QWidget* parent)
{
    QList<Widget*> widgets;
    for (Widget* widget : parent->findChildren<Widget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (widget->isVisible() && !widget->isWindow())
            widgets << widget;
    }
    std::sort(widgets.begin(), widgets.end(),
              [](const Widget* a, const Widget* b) { return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x()); });
    return widgets;
}

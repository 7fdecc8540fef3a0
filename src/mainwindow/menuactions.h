// What the buttons of the side menu do. The cycle goes on behind every box that they show, so each looks again,
// after the operator has answered, whether an alarm has come in between.
#pragma once

#include "mainwindow/editor/editorhost.h"

struct Screens;

class MenuActions {
public:
    // Connects the buttons.
    MenuActions(const EditorContext& context, Screens& screens);

private:
    void SlotReturn();
    void SlotStartStop();
    void SlotSystemPara();
    void SlotReTrain();
    void SlotAdjustArea();
    void SlotManualTrig(int slot);
    void SlotMuliManualTrig();

    bool mayAct();
    bool isFree() const;
    void loadSimulatedFrame();

    EditorContext m_context;
    Screens& m_screens;
    int m_simulatedFrame = 0;
};

// The base of most tests: a sandbox in which the system core is up, as it is when the main window builds its parts.
// The factory parameters are in force (so the language is English), and the screen is 1920 x 1080.
#pragma once

#include "core/database.h"
#include "core/monitorstate.h"
#include "core/operationlog.h"
#include "core/wizardpara.h"
#include "support/printers.h"
#include "support/sandbox.h"

#include <QStringList>
#include <gtest/gtest.h>

struct RecordedLog : OperationLog {
    void InsertRecord(const QString& remark) override { lines << remark; }

    QStringList lines;
};

// For those that are no test case, such as the benchmarks.
struct RunningCore {
    RunningCore();
    ~RunningCore();

    Sandbox sandbox;
    Database parameters{parameterDatabase.connection};
    Database serialNumbers{serialNumberDatabase.connection};
    WizardPara para;     // *gpWPara
    WizardPara editCopy; // *gpWParaBak
    MonitorState state;
    RecordedLog operationLog;
};

class PanelFixture : public testing::Test, public RunningCore {};

// The operation-log line of a settings commit.
#pragma once

#include <QString>

class WizardPara;

// One clause for each logged setting that differs. It never holds a password.
QString describeChanges(const WizardPara& before, const WizardPara& after);

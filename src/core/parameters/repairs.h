// Brings the words of a freshly read record into the ranges that the rest of the program relies on.
#pragma once

class WizardPara;

void repairParameters(WizardPara& para);

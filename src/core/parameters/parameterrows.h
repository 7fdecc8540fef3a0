// The parameter record as rows of the table sysparam: blank-separated integers under a name.
#pragma once

class NameValueTable;
class WizardPara;

// Both carry the language gLan too. A missing row leaves its words as they are.
void readParameterRows(NameValueTable& table, WizardPara& para);
[[nodiscard]] bool writeParameterRows(NameValueTable& table, const WizardPara& para);

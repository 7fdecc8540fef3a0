// The names under which the inputs and outputs are shown.
#pragma once

#include "core/texts.h"

#include <QString>

#include <array>

class WizardPara;

struct IoName {
    std::array<const char*, languageCount> columns;

    QString text() const { return QString::fromUtf8(columns[static_cast<std::size_t>(gLan)]); }
};

// The names that the Multi-detection function offers.
extern const std::array<IoName, 16> gInName;
extern const std::array<IoName, 14> gOutName;

// Four inputs and then four outputs; in the Multi-detection function, nine of each.
extern std::array<QString, 18> gaName;

// From name.txt if there is one, else the built-in names of the function in force.
void loadIoNames(const WizardPara& para);
void useMultiDetectionIoNames(const WizardPara& para);

// The one table of the settings screen: each control with its word, range, text, place and condition. Building,
// laying out, painting, loading and storing are all loops over it.
#pragma once

#include "core/words.h"
#include "settings/pages/pagelayout.h"

#include <QStringList>

#include <optional>
#include <vector>

class WizardPara;

// The last three are only painted.
enum class Kind { Number, Switch, Choice, Button, NameEntry, PasswordEntry, Heading, Caption, UnitNote };

// Names the controls that have no word.
enum class Role {
    Nothing,
    ResetCount,
    Language,
    ShutDown,
    CameraHeading,
    RestoreCamera,
    Focus,
    ShowMode,
    SwitchCamera,
    Reorder,
    CustomIo,
    IoNames,
    Export,
    Update,
    ModifyTime,
    Records,
    Exit,
    Calibrate,
    GroupName,
    GroupList,
    GroupBackup,
    GroupRestore,
    GroupDelete,
    NewPassword,
    RepeatedPassword,
    ChangePassword,
    FactoryReset,
    SaveTestImages,
    ToSystem,
    ToCamera,
    ToNetwork,
    ToIo,
    ToAdvanced,
    Confirm,
};

// When a control is shown, given that its page is.
enum class Shown {
    Always,
    Never,
    Factory,
    FullDisplay,
    FactoryInFullDisplay,
    CommonLimits, // The regions have no filter size and area of their own.
    AutoPartsInForce,
    TwoSidedChosen,
    MultiDetectionChosen,
    LargeScreen,
    SmallScreen,
};

enum class Unit { Plain, Seconds, TenthsOfSeconds };

struct Range {
    int min = 0;
    int max = 0;
    Unit unit = Unit::Plain;
    bool zeroIsOff = false;
};

struct Control {
    Kind kind;
    Place place;
    QString text;
    Shown shown = Shown::Always;
    std::optional<Word> word = {};
    Role role = Role::Nothing;
    Range range = {};
    QStringList items = {};
    int unticked = 0;         // What a switch stores when it is off; one more when it is on.
    int detectionsNeeded = 0; // In the Multi-detection function.

    // Its word is the first of a run with one for each camera.
    bool isPerCamera() const { return word && *word < Word::Delay; }
};

// In the current language. Which controls there are, and some of their texts, depend on the function in force.
std::vector<Control> controlTable(const WizardPara& inForce);

// The label of the re-detect field in the Multi-detection function.
QString lastRedetectionLabel(int detectionCount);

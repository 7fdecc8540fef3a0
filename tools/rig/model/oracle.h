// Judges what the monitor let the machine do, knowing what the mould held. It knows the monitor only from the outside:
// the output word as the IO board drives it, the parameter record in force, and what the operator did. Its rules are
// written from what the monitor is meant to do, not from its code, so that the two can disagree.
#pragma once

#include "core/wizardpara.h"

#include <QString>

#include <optional>
#include <vector>

namespace rig::model {

// The output word as the machine's terminals see it.
class Terminals {
public:
    Terminals(const WizardPara& para, int outputWord) : m_para(para), m_word(outputWord) {}

    bool clampPermitted() const { return !isOn(clampOutput); }
    bool ejectionPermitted() const { return !isOn(ejectorOutput); }
    bool alarmSounds() const { return isOn(alarmOutput); }
    // Cavities counted from 0, their outputs being terminals 5 to 8.
    bool cavityMarked(int cavity) const { return isOn(firstCavityOutput + cavity); }
    // Multi-detection: each stage of a chain of so many permits its own movement on a terminal of its own, in the
    // order 2, 4, 5, ..., 9, and the last stage on terminal 1, the clamp's.
    bool stagePermitted(int stage, int stages) const;

private:
    static constexpr int clampOutput = 0, ejectorOutput = 1, alarmOutput = 2, reserveOutput = 3;
    static constexpr int firstCavityOutput = 4;
    static constexpr int stageTerminals[] = {2, 4, 5, 6, 7, 8, 9};

    // An output goes to the reserve terminal when the record redirects it there, and every output can be wired to
    // break instead of close.
    bool isOn(int output) const;

    const WizardPara& m_para;
    int m_word;
};

// What held, during one cycle of the machine, of what makes a permission right though the mould is not clean.
struct Allowances {
    bool stopped = false;  // The operator stopped the detection.
    bool sampling = false; // Templates were sampled, which judges nothing.
    // The operator started the detection afresh, or the setter reset a machine that stopped at an NG pulse: either
    // permits all.
    bool forcedOn = false;
    bool productUnchecked = false; // No product detection, or it does not control the ejector.
    bool sorting = false;          // An NG product pulses its cavities' outputs instead of holding the machine.
    bool notCut = false;           // Multi-detection: the stage's IO row is set to cut nothing.
    std::vector<bool> released;    // Per camera: the operator released its alarm by leaving it out.
};

// What the mould held in view of each camera at the moment of a movement.
struct Sight {
    std::vector<bool> offending; // Per camera.
    std::vector<int> cavities;   // Those that hold what should not be there, counted over all cameras.

    bool isClean() const { return cavities.empty(); }
};

class Oracle {
public:
    // The machine closes. Nothing if that is right.
    static std::optional<QString> judgeClosing(const Sight& mould, const Allowances& allowed);
    // The machine ejects what it holds. With the cavity option, the outputs of the bad cavities must have pulsed
    // since the mould opened: the machine latches them, since they end as the ejection is permitted.
    static std::optional<QString> judgeEjection(const Sight& product, const Allowances& allowed,
                                                const std::vector<bool>& cavityOutputsPulsed);
    // Multi-detection: the machine makes the movement of a stage before the last, whose view holds what should not
    // be there. The first stage judges the product, with the product's options.
    static std::optional<QString> judgeStage(int stage, const Sight& view, const Allowances& allowed,
                                             const std::vector<bool>& cavityOutputsPulsed);
    // The machine has waited this long for a permission. Nothing if the wait is explained.
    struct Wait {
        int seconds = 0;
        bool alarmSounded = false;
        bool cameraAway = false;   // Unplugged or silent, during the wait or just before it.
        bool inputTimeout = false; // The machine gave no cycle start for the input time-out.
        bool operatorBusy = false; // Stopped, sampling, the settings screen up, or a restart announced.
    };
    enum class Held { Clamp, Ejector, Stage };
    static std::optional<QString> judgeWait(const Wait& wait, Held held);

    // Longer than any delay and re-detection, and shorter than a machine setter's patience.
    static constexpr int longestHonestWait = 30;
};

} // namespace rig::model

// What becomes of the edit copy when the settings screen is confirmed. It asks nothing and shows nothing itself.
#pragma once

#include "core/texts.h"
#include "core/wizardpara.h"

#include <vector>

class CameraStation;
class SettingsHost;

// Without one, nothing would be inspected; such a record is not committed.
bool enablesAnyAlgorithm(const WizardPara& para);

// For one use: it remembers the record that was in force when it was made.
class SettingsCommit {
public:
    explicit SettingsCommit(SettingsHost& host);

    // Logs the changes, puts the edit copy in force, saves it, and brings the cameras, their engines and the main
    // window up to date. Returns what the operator is to be told: failures, then what waits for a restart.
    [[nodiscard]] std::vector<Text> apply();
    // Comes last, whether or not anything was applied.
    void finish();

private:
    bool changed(std::initializer_list<Word> words) const;
    bool staysInMultiDetection() const;
    void deriveWords();
    void rewireOutputs();
    void updateCycle();
    void updateCameras();
    [[nodiscard]] bool shareRegions();
    void retrain(CameraStation& station) const;
    void retrainAll();
    void addRestartNotes(std::vector<Text>& messages) const;

    SettingsHost& m_host;
    const WizardPara m_before;
    WizardPara m_after;
};

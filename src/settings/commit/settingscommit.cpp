#include "settings/commit/settingscommit.h"

#include "cameras/station/camerastation.h"
#include "core/globals.h"
#include "core/io/controlport.h"
#include "core/io/ionames.h"
#include "core/operationlog.h"
#include "settings/commit/changelog.h"
#include "settings/imagesetters.h"
#include "settings/settingshost.h"

#include <algorithm>
#include <future>

namespace {

constexpr Word algorithms[] = {Word::DefectEnabled,    Word::SpotEnabled,       Word::BlackAreaEnabled,
                               Word::WhiteAreaEnabled, Word::WhiteCountEnabled, Word::TemperatureEnabled,
                               Word::SimilarityEnabled};

// The settings that decide which detections take the regions of which.
constexpr std::initializer_list<Word> pairing = {Word::SharedParameters, Word::ProductDetection, Word::SidesInUse};
// Those that the positioning models are built from.
constexpr std::initializer_list<Word> alignment = {Word::MaxOffset, Word::SidesInUse, Word::MotionCorrection,
                                                   Word::RotationRange};

bool choosesMultiDetection(const WizardPara& para)
{
    return static_cast<SystemFunction>(para[Word::FunctionChosen]) == SystemFunction::MultiDetection;
}

} // namespace

bool enablesAnyAlgorithm(const WizardPara& para)
{
    return std::any_of(std::begin(algorithms), std::end(algorithms), [&](Word word) { return para.isOn(word); });
}

SettingsCommit::SettingsCommit(SettingsHost& host) : m_host(host), m_before(*gpWPara), m_after(*gpWParaBak) {}

std::vector<Text> SettingsCommit::apply()
{
    m_host.operationLog().InsertRecord(describeChanges(m_before, m_after));
    deriveWords();
    *gpWPara = *gpWParaBak = m_after;
    rewireOutputs();

    std::vector<Text> messages;
    if (!gpWPara->SaveDatatoFile())
        messages.push_back(Text::ParametersNotSaved);
    updateCycle();
    updateCameras();
    if (!shareRegions())
        messages.push_back(Text::RegionsNotSaved);
    retrainAll();
    if (changed({Word::ShowManualSnapshot, Word::TemperatureWaveform, Word::ProductDetection}))
        m_host.refreshSideMenu();
    addRestartNotes(messages);
    return messages;
}

void SettingsCommit::finish()
{
    m_host.ResetComboChooseManualTrig();
    m_host.repaintViews();
    for (int camera = 0; camera < numCamera; ++camera) {
        m_host.station(camera).SetTempRoi();
        m_host.station(camera).camera().HK_DVR_STDConfig();
    }
}

bool SettingsCommit::changed(std::initializer_list<Word> words) const
{
    return std::any_of(words.begin(), words.end(), [this](Word word) { return m_before[word] != m_after[word]; });
}

bool SettingsCommit::staysInMultiDetection() const
{
    return m_before.isMultiDetection() && choosesMultiDetection(m_after);
}

// A change into or out of the Multi-detection function waits for the next start. Meanwhile a chain keeps its stages,
// but the words of another function follow what they are derived from, such as the sides in use.
void SettingsCommit::deriveWords()
{
    const bool functionWaits = m_before.isMultiDetection() != choosesMultiDetection(m_after);
    if (!functionWaits)
        m_after[Word::FunctionInForce] = m_after[Word::FunctionChosen];
    if (!functionWaits || !m_before.isMultiDetection())
        m_after.deriveWords();
}

void SettingsCommit::rewireOutputs()
{
    bool rewired = changed({Word::ReserveOutputUse});
    for (int output = 0; output < Output::Count; ++output)
        rewired = rewired || changed({Word::ContactType + output});
    if (rewired && gpControlIO)
        gpControlIO->rewire(m_before);
    // Out of pulse mode the outputs are permissions, and an OK pulse that is on would permit the clamp until the cycle
    // takes the change. Into it, the outputs are pulses, and permissions that stand would read as one: an ejector cut
    // while the clamp is permitted as an OK that nobody gave. The terminals open, as at the end of a pulse.
    const bool pulsesBefore = m_before.isOn(Word::PulseMode), pulsesAfter = m_after.isOn(Word::PulseMode);
    if (pulsesBefore == pulsesAfter || !gpControlIO)
        return;
    if (pulsesAfter) {
        for (const int output : {Output::Clamp, Output::Ejector, Output::Alarm})
            gpControlIO->IOSetOut(output, false);
    } else {
        gpControlIO->IOSetOut(Output::Clamp, true);
    }
    gpControlIO->IOFlashOut();
}

void SettingsCommit::updateCycle()
{
    // The side left in use is the cycle's to take, once the cycle under way is over.
    if (staysInMultiDetection())
        useMultiDetectionIoNames(m_after);

    // The cycle works side B from now on, so that side has to be taught and recorded from now on too.
    const bool inForce = m_after[Word::FunctionChosen] == m_after[Word::FunctionInForce];
    if (inForce && std::exchange(gDNum, m_after.detectionCount()) != m_after.detectionCount())
        m_host.ChangeDetectNum(gDNum);
}

void SettingsCommit::updateCameras()
{
    const Cameras cameras = camerasOf(m_host);
    applyImageChanges(cameras, m_before, m_after); // The screen may have closed before the answer came.
    if (changed({Word::ExternalTrigger})) {
        for (Camera* camera : cameras)
            camera->CameraChangeTrig(false);
    }
    if (changed({Word::AcquisitionSpeed}))
        CameraSetSpeed(cameras);
}

bool SettingsCommit::shareRegions()
{
    if (!changed(pairing) || !m_after.sharesRegions())
        return true;
    bool saved = true;
    for (int camera = 0; camera < numCamera; ++camera) {
        CameraStation& station = m_host.station(camera);
        station.CopyPara();
        saved &= station.data().liveStore.SaveDatatoFile();
    }
    return saved;
}

// Each model is built once, and only if something that it rests on has changed.
void SettingsCommit::retrain(CameraStation& station) const
{
    CammerRecong& engine = station.engine();
    for (int detection = 0; detection < gDNum; ++detection) {
        if (!m_after.isEnabled(detection))
            continue;
        const bool anew = staysInMultiDetection() || !m_before.isEnabled(detection);
        if (anew || changed(alignment) || changed(pairing))
            engine.CreateShape(detection);
        if (anew || changed(alignment))
            engine.CreateHomoShape(detection);
        if (anew || changed(pairing) || changed({Word::Amplification}))
            engine.VarTrain(detection);
    }
}

// The cycle stands still meanwhile, so the cameras are trained side by side.
void SettingsCommit::retrainAll()
{
    std::vector<std::future<void>> trainings(numCamera);
    for (int camera = 0; camera < numCamera; ++camera)
        trainings[camera] = std::async(std::launch::async, [this, camera] { retrain(m_host.station(camera)); });
    for (const std::future<void>& training : trainings)
        training.wait();
}

void SettingsCommit::addRestartNotes(std::vector<Text>& messages) const
{
    if (changed({Word::TemplateCount, Word::NgPicturesKept, Word::OkPicturesKept}))
        messages.push_back(Text::ImageLimitsNeedRestart);
    if (changed({Word::IoPort, Word::ColourCamera, Word::GreyChannel, Word::NoLensOptimisation}))
        messages.push_back(Text::HardwareChangesNeedRestart);
    // Also a change that is in force at once: the machine has to be set up for it, and the cycle holds a machine of
    // another kind until the restart.
    if (m_after[Word::FunctionChosen] != m_before[Word::FunctionInForce])
        messages.push_back(Text::ParametersNeedRestart);
}

#include "cameras/discovery/losswatch.h"

#include "cameras/discovery/discovery.h"
#include "cameras/discovery/finders.h"
#include "core/io/controlport.h"
#include "core/monitorstate.h"
#include "core/operationlog.h"
#include "core/texts.h"

#include <algorithm>

bool gisLost = false;
int gLost = 0;

namespace {

using namespace std::chrono_literals;

constexpr auto freshFrameAge = 1s;
// Long enough for a network camera's first picture.
constexpr auto longestSilence = 4s;

// A camera that was away only for a moment is counted again, but its handle is dead. One on its trigger input is
// silent between triggers, and only a picture that it was asked for and has not delivered tells.
bool needsReopening(const Camera& camera)
{
    const auto silence = camera.waitsForTrigger() ? camera.pictureAwaited() : camera.silence();
    return !camera.isStarted() || silence >= longestSilence;
}

bool isLost(const Camera& camera)
{
    switch (camera.type()) {
    case CameraType::Simulated: return false;
    // These can't be counted while they are open, so silence alone has to tell.
    case CameraType::Galaxy:
    case CameraType::Video4Linux:
    case CameraType::OpenCv: return true;
    default: return needsReopening(camera) || recountCameras(camera.type()) != getCameraTypeCount(camera.type());
    }
}

// Being open is not enough: until a new frame has come, a detection would judge the one from before the loss.
bool isBack(const Camera* camera)
{
    const bool streams = camera->type() != CameraType::Simulated && !camera->waitsForTrigger();
    return camera->isStarted() && (!streams || (camera->hasDelivered() && camera->silence() < freshFrameAge));
}

void prohibitClamping()
{
    gpControlIO->IOSetOut(Output::Clamp, true);
    gpControlIO->IOFlashOut();
}

} // namespace

LossWatch::LossWatch(Cameras cameras, OperationLog& log, const MonitorState& state, QObject* parent)
    : QObject(parent), m_cameras(std::move(cameras)), m_log(log), m_state(state)
{
    gisLost = false;
}

void LossWatch::CameraCheck(int slot)
{
    Camera& camera = *m_cameras[slot];
    if (gisLost || !isLost(camera))
        return;

    gisLost = true;
    ++gLost;
    if (m_state.cycle.run != RunState::Stopped)
        prohibitClamping();
    m_log.InsertRecord(text(Text::CameraLost).arg(gLost).arg(slot + 1));
    camera.CameraClose();
    emit cameraLost(slot);
}

void LossWatch::CameraRestart()
{
    const bool allPresent = recountFamilies();
    if (allPresent)
        reopenSilentCameras();
    emit restartAttempted();
    if (!allPresent || !std::all_of(m_cameras.begin(), m_cameras.end(), isBack))
        return;

    CameraSetSpeed(m_cameras);
    gisLost = false;
    emit camerasRestarted();
    m_log.InsertRecord("Camera Restart");
}

bool LossWatch::recountFamilies()
{
    bool allPresent = true;
    for (const cameraTypeInfo& family : qAsConst(cameraTypeList)) {
        if (recountCameras(family.type) == family.count)
            continue;
        allPresent = false;
        // Triggered cameras are silent anyway, so any of them may be the one that is away.
        for (Camera* camera : m_cameras)
            if (camera->type() == family.type && camera->waitsForTrigger())
                camera->CameraClose();
    }
    return allPresent;
}

// Only the first camera to fall silent was closed. Others that went with it still hold a dead handle.
void LossWatch::reopenSilentCameras()
{
    for (Camera* camera : m_cameras) {
        if (!needsReopening(*camera))
            continue;
        camera->CameraOpen();
        camera->CameraStart();
    }
}

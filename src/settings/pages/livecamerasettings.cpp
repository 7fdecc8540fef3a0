/*
 * Ties the Camera page's fields to the edit copy gpWParaBak and to the camera being edited. A
 * changed field writes the current camera's word and then calls the camera's setter, if its table
 * entry names one. begin() and end() both go through setEditing(), which turns the handlers and
 * the cameras' following on or off together. m_camera decides which words and which camera are
 * meant, so it is set before the fields are loaded.
 */
#include "settings/pages/livecamerasettings.h"

#include "cameras/station/camerastation.h"
#include "core/globals.h"
#include "core/texts.h"
#include "core/wizardpara.h"
#include "settings/imagesetters.h"
#include "settings/pages/settingspages.h"
#include "settings/settingshost.h"
#include "uikit/controls/checkbox.h"
#include "uikit/controls/editbox.h"
#include "uikit/globalboxes.h"

LiveCameraSettings::LiveCameraSettings(SettingsHost& host, SettingsPages& pages) : m_host(host), m_pages(pages)
{
    for (const ImageSetter& setter : imageSetters) {
        connect(pages.find<EditBox>(setter.firstWord), &EditBox::valueChanged, this, [this, setter](int value) {
            // A field repeats its value when it loses the focus, which can be after the edits were discarded.
            if (!m_editing)
                return;
            // A setting has one word for each camera in a run: for the second camera, m_camera is
            // 1 and the word is firstWord + 1.
            gpWParaBak->set(setter.firstWord + m_camera, value);
            if (setter.apply)
                (camera().*setter.apply)();
        });
    }
    connect(pages.find<CheckBox>(Word::AutoShading), &CheckBox::stateChanged, this, &LiveCameraSettings::SetAutoWDR);
    pages.connectButton(Role::SwitchCamera, this, &LiveCameraSettings::SlotChangeCamera);
    pages.connectButton(Role::RestoreCamera, this, &LiveCameraSettings::SlotRestoreDefaultSettings);
    pages.connectButton(Role::Focus, this, &LiveCameraSettings::SlotAutoExposeTime);
}

void LiveCameraSettings::begin()
{
    // Has to come before loadFields(), because the handlers ignore the fields' answers while
    // editing is off.
    setEditing(true);
    m_camera = 0;
    loadFields();
}

void LiveCameraSettings::end()
{
    setEditing(false);
}

void LiveCameraSettings::setEditing(bool editing)
{
    m_editing = editing;
    const Cameras cameras = camerasOf(m_host);
    for (Camera* camera : cameras)
        camera->followEditCopy(editing);
    applyImageChanges(cameras, *gpWPara, *gpWParaBak);
}

void LiveCameraSettings::showCamera()
{
    m_host.monitorState().view.shownCamera = m_camera;
    m_host.ChangeCammer();
}

Camera& LiveCameraSettings::camera() const
{
    return m_host.station(m_camera).camera();
}

// Each field answers with its clamped value, which so reaches the edit copy and the camera.
void LiveCameraSettings::loadFields()
{
    for (const ImageSetter& setter : imageSetters)
        m_pages.find<EditBox>(setter.firstWord)->setValue(gpWParaBak->value(setter.firstWord + m_camera));
}

void LiveCameraSettings::SetAutoWDR(int state)
{
    gpWParaBak->set(Word::AutoShading, state);
    for (Camera* camera : camerasOf(m_host))
        camera->SetExposeTime();
}

void LiveCameraSettings::SlotChangeCamera()
{
    if (numCamera == 1)
        return;
    // Three cameras go 0, 1, 2, 0. The new index must stand before showCamera() and loadFields(),
    // which both read it.
    m_camera = (m_camera + 1) % numCamera;
    showCamera();
    loadFields();
    emit cameraSwitched();
}

void LiveCameraSettings::SlotRestoreDefaultSettings()
{
    if (!ask(text(Text::AskRestoreDefaults)))
        return;
    camera().RestoreDefaultSettings(camerasOf(m_host));
    loadFields();
    // Read without a camera offset, as this word is shared by the cameras.
    m_pages.find<EditBox>(Word::AcquisitionSpeed)->setValue(gpWParaBak->value(Word::AcquisitionSpeed));
}

void LiveCameraSettings::SlotAutoExposeTime()
{
    camera().focusOnce();
}

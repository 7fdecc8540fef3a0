/*
 * Once a detection is decided, its picture at each station leaves the New state and becomes ready,
 * held or nothing, and the station is told to save it. Pictures that were released get their stamp
 * in the same pass. The hand-over is a separate step: under a lock it turns ready states into
 * request flags and resets them to Nothing, so that one picture isn't requested twice.
 */
#include "mainwindow/cycle/resultpictures.h"

#include "addonlink/cls_netmn.h"
#include "cameras/station/camerastation.h"
#include "cameras/station/picturehandover.h"
#include "mainwindow/cycle/cyclerules.h"

namespace {

void takeOkPicture(CameraStation& station, int detection, ImageState& image)
{
    const bool kept = gPicNumOK > 0 && (slotOf(detection) != productSlot || isOn(Word::KeepProductOkPictures));
    image = kept ? ImageState::OkReady : ImageState::Nothing;
    if (kept)
        station.SaveFailImage(detection, PictureKind::Ok);
}

void takeNgPicture(CameraStation& station, int detection, ImageState& image, NgPicture ngPicture)
{
    // With gPicNumNG above 0, Dropped matches neither branch: the image stays New, the state in
    // which keepResultPictures takes a picture at a later decision.
    if (gPicNumNG == 0) {
        image = ImageState::Nothing;
    } else if (ngPicture != NgPicture::Dropped) {
        image = ngPicture == NgPicture::Held ? ImageState::NgHeld : ImageState::NgReady;
        station.SaveFailImage(detection, PictureKind::Ng);
    }
}

void stampRedetection(CameraStation& station, int detection)
{
    station.UpdateFailImage(detection, PictureKind::Ng);
    station.SaveFailImage(detection, PictureKind::Ok);
    station.UpdateFailImage(detection, PictureKind::Ok);
}

// The detection that was released need not be the one that was decided: a turned table re-detects the other side.
void stampReleases(CycleState& state, CameraStation& station)
{
    for (int detection = 0; detection < gDNum; ++detection) {
        ImageState& image = state.image[station.slot()][detection];
        // ReleasedByRedetection is left out here, because the switch in keepResultPictures deals
        // with it.
        if (image != ImageState::ReleasedByDontDetect && image != ImageState::ReleasedAsTemplate &&
            image != ImageState::ReleasedByMouldDetection)
            continue;
        CLS_NETMN::instance().addClearMethod(station.slot(), image);
        station.UpdateFailImage(detection, PictureKind::Ng);
    }
}

} // namespace

void keepResultPictures(CycleState& state, const Stations& stations, NgPicture ngPicture)
{
    const int detection = state.currentDetection;
    for (CameraStation* station : stations) {
        ImageState& image = state.image[station->slot()][detection];
        const bool ok = station->data().ok;
        switch (image) {
        case ImageState::New:
            if (ok)
                takeOkPicture(*station, detection, image);
            else
                takeNgPicture(*station, detection, image, ngPicture);
            break;
        case ImageState::ReleasedByRedetection:
            if (ok)
                stampRedetection(*station, detection);
            else
                image = ImageState::NgHeld;
            break;
        default: break;
        }
        stampReleases(state, *station);
    }
}

void handOverResultPictures(CycleState& state, const Stations& stations)
{
    const std::lock_guard lock(pMutexSaveFail);
    for (const CameraStation* station : stations) {
        for (int detection = 0; detection < gDNum; ++detection) {
            ImageState& image = state.image[station->slot()][detection];
            const bool ngReady = image == ImageState::NgReady || image == ImageState::BothReady;
            const bool okReady = image == ImageState::OkReady || image == ImageState::BothReady;
            // Or-ing keeps a request that is still set from before: true stays true when the image
            // is now Nothing. NgHeld sets neither flag and isn't reset, so it waits here until its
            // state changes.
            gisSaveFail[station->slot()][detection].ng |= ngReady;
            gisSaveFail[station->slot()][detection].ok |= okReady;
            if (ngReady || okReady)
                image = ImageState::Nothing;
        }
    }
}

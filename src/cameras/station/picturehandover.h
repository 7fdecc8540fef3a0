// Where the stations leave their result pictures for the alarm-image thread. All of it is guarded by pMutexSaveFail.
// The thread takes a picture out with std::exchange(picture, {}), which also frees its frame, and renders it unlocked.
// A picture that replaced a pending one is taken in its stead, so a place that is marked ready can be null.
#pragma once

#include "cameras/station/resultpicture.h"

#include <mutex>

template <typename T>
struct PerKind {
    T& operator[](PictureKind kind) { return kind == PictureKind::Ok ? ok : ng; }

    T ng{};
    T ok{};
};

extern std::mutex pMutexSaveFail;

// [camera][detection][kind]
extern PerCamera<PerDetection<PerKind<ResultPicture>>> gpFailImage;
extern PerCamera<PerDetection<PerKind<bool>>> gisSaveFail; // The picture is ready to be written.

// [camera][detection]: the first NG region, counted from 1, of the NG picture that waits; 0 for none.
extern PerCamera<PerDetection<int>> gFailIndex;

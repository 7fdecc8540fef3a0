/*
 * Holds the shared pending pictures and flags, with their mutex.
 */
#include "cameras/station/picturehandover.h"

std::mutex pMutexSaveFail;

PerCamera<PerDetection<PerKind<ResultPicture>>> gpFailImage;
PerCamera<PerDetection<PerKind<bool>>> gisSaveFail;
PerCamera<PerDetection<int>> gFailIndex;

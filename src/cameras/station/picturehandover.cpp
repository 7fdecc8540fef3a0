#include "cameras/station/picturehandover.h"

QMutex pMutexSaveFail;

PerCamera<PerDetection<PerKind<ResultPicture>>> gpFailImage;
PerCamera<PerDetection<PerKind<bool>>> gisSaveFail;
PerCamera<PerDetection<int>> gFailIndex;

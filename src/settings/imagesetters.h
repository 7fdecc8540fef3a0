// The words that each camera has, and what applies them while they are being edited.
#pragma once

#include "cameras/devices/camera.h"
#include "core/wizardpara.h"

struct ImageSetter {
    Word firstWord;
    void (Camera::*apply)(); // Null for what only the commit sends.
};

constexpr ImageSetter imageSetters[] = {
    {Word::Exposure, &Camera::SetExposeTime}, {Word::Gain, &Camera::SetAdjustPlus},
    {Word::Sharpness, &Camera::SetSharp},     {Word::Contrast, &Camera::SetContrast},
    {Word::Gamma, &Camera::SetGamma},         {Word::Distance, nullptr},
    {Word::TemperatureRange, nullptr},
};

// The cameras have gone over from one of these records to the other: applies the settings in which the two differ.
void applyImageChanges(const Cameras& cameras, const WizardPara& one, const WizardPara& other);

// What a detection is called in the function in force.
#pragma once

#include "core/texts.h"
#include "core/wizardpara.h"

inline const QString& detectionName(int detection)
{
    if (gpWPara->isMultiDetection())
        return text(Text::Step1 + detection);
    return text((gpWPara->isTwoSided() ? Text::LeftProduct : Text::Product) + detection);
}

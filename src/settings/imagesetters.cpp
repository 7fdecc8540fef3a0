/*
 * Compares two records and, for each camera, calls only the setters whose own word differs.
 */
#include "settings/imagesetters.h"

void applyImageChanges(const Cameras& cameras, const WizardPara& one, const WizardPara& other)
{
    const auto differs = [&](Word word) { return one[word] != other[word]; };
    const bool exposureModeDiffers = differs(Word::AutoExposure) || differs(Word::AutoShading);
    for (Camera* camera : cameras) {
        for (const auto& [firstWord, apply] : imageSetters) {
            // Exposure is also resent when an automatic mode differs; words without a setter are
            // skipped.
            if (apply && (differs(firstWord + camera->slot()) || (firstWord == Word::Exposure && exposureModeDiffers)))
                (camera->*apply)();
        }
    }
}

// What the program folder holds at one moment, read as the next start would read it.
#pragma once

#include "core/wizardpara.h"
#include "inspection/cammersingleton.h"

#include <QStringList>

namespace rig {

struct StoredData {
    static StoredData read();

    int regionCount() const { return regions.regionCount(productDetection) + regions.regionCount(mouldDetection); }

    WizardPara settings;
    CammerSingleton regions{0}; // Of the first camera, like the total.
    int total = 0;
    QString logArchive;   // Where the next day change is to put the log.
    QStringList logLines; // Of all days, oldest first, each with its time.
    // The databases, templates and counters that are not whole, and whatever the program has kept aside as damaged.
    QStringList broken;
};

} // namespace rig

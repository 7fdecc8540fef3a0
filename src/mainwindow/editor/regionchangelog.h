// Tells in words how the operator has changed a camera's regions.
#pragma once

#include <QStringList>

class CammerSingleton;

struct RegionChanges {
    QStringList lines;               // For the operation log: one for each region added, deleted or changed.
    bool affectsPositioning = false; // The alignment has to be trained anew.
};

RegionChanges describeChanges(const CammerSingleton& before, const CammerSingleton& after);

// What the reports to the networking program say: their paths, and the bodies that take some building.
#pragma once

#include "addonlink/param_roi.h"
#include "addonlink/video/videoshareinfo.h"
#include "core/monitorstate.h"

#include <QJsonObject>

#include <initializer_list>
#include <vector>

namespace report {

constexpr char heartbeatPath[] = "/inline/bymain/heartbeat";
constexpr char operationPath[] = "/inline/bymain/recordoperate";
constexpr char alarmStartPath[] = "/inline/bymain/alarm_starttiming";
constexpr char alarmFinishPath[] = "/inline/bymain/alarm_finishtiming";
constexpr char alarmPicturePath[] = "/inline/bymain/alarmpicture";
constexpr char detectionPath[] = "/inline/bymain/detectonceinfo";
constexpr char videoOfferPath[] = "/inline/bymain/offervideomem";

// The state is null while there is no main window.
QJsonObject heartbeat(const MonitorState* state, bool sharesVideo);
QJsonObject detectionDetails(bool result, const std::vector<param_roi>& regions);
QJsonObject videoOffer(const VideoShares& shares);

// One camera's piece of the text that tells how an alarm was released.
QString releaseText(int camera, ImageState release);

// These members of the object; a missing one becomes null.
QJsonObject members(const QJsonObject& object, std::initializer_list<const char*> keys);

} // namespace report

// A camera in <root>/dev/cameras, seen from the outside: what it looks at, its cable, and what it was set to.
// The folder stays when this object goes.
#pragma once

#include "platform/sdk/folder/family.h"

#include <QFile>
#include <QJsonObject>
#include <QString>
#include <opencv2/core/mat.hpp>

#include <memory>

namespace rig {

// An MVS camera delivers a grey picture as it is, so most tests want that one. A MindVision camera crops and mirrors
// as its station asks, and a network camera streams YV12 at one of five sizes.
using Family = platform::sdk::folder::Family;

class FolderCamera {
public:
    // Plugs the camera in. The picture is grey (CV_8UC1) or, for a colour sensor, blue, green, red (CV_8UC3 or
    // CV_8UC4). Cameras are found in the order of their serial numbers, and only numbers of nine characters or more
    // count as stored. The further keys of camera.json are listed in platform/sdk/folder/folderdevice.h.
    FolderCamera(const QString& serial, const cv::Mat& picture, Family family = Family::Mvs,
                 const QJsonObject& furtherKeys = {});

    // Replaces the picture in one step; the next frame shows it. For a camera that is set to its trigger input, this
    // is the trigger.
    void show(const cv::Mat& picture);
    // Whether the monitor has fetched the picture shown last, which on a busy computer can take a while.
    bool wasSeen();

    // A camera that was open while unplugged delivers nothing more until it is opened again.
    void unplug();
    void plug();
    // A stalled camera stays plugged in and is counted, but delivers nothing until it flows again.
    void stall(bool stalled);
    void refuseToOpen(bool refuse) { describe("refusesToOpen", refuse); }
    // Sets one key of camera.json.
    void describe(const QString& key, const QJsonValue& value);

    // What a thermal camera measures, in degrees, in one of the zones that it was sent (numbered from 1) or in all
    // that have no value of their own. A zone without a value can't be read.
    static constexpr int everyZone = 0;
    void setTemperature(int zone, double minimum, double average, double maximum);
    void setTemperature(double degrees) { setTemperature(everyZone, degrees, degrees, degrees); }
    void clearTemperatures();

    // The value that the camera was last given, such as "ExposureTime" (microseconds), "Gain", "Sharpness",
    // "Contrast", "Gamma" or "TriggerMode"; undefined if it was given none.
    QJsonValue setting(const QString& name) const;

private:
    QString file(const QString& name) const;

    QString m_pluggedFolder;
    QString m_unpluggedFolder;
    bool m_plugged = false;
    std::shared_ptr<QFile> m_reads; // Reports each time that a picture has been read to its end.
    int m_unseenPicture = -1;
};

} // namespace rig

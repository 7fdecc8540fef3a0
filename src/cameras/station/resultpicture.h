// The picture of one inspection, for the archive. Taking it copies no pixels; it is drawn only when it is written.
#pragma once

#include "core/monitorstate.h"
#include "inspection/stationdata.h"

#include <QImage>

class QPainter;

class ResultPicture {
public:
    ResultPicture() = default;
    ResultPicture(const StationData& station, int detection, PictureKind kind, QString caption);

    bool isNull() const { return m_imageSize.empty(); }
    // Counted from 1; 0 if every region is OK.
    int firstNgRegion() const;

    void setStamp(const QString& stamp) { m_stamp = stamp; }
    const QString& stamp() const { return m_stamp; }

    // At the camera's full size. Any thread may call this on a picture that it has to itself.
    QImage render() const;

private:
    struct JudgedRegion {
        Region region;
        RegionResult result;
    };

    void drawHeading(QPainter& painter) const;
    void drawOutline(QPainter& painter, const Region& region) const;
    void drawRegion(QPainter& painter, int index) const;

    AlignedFrame m_frame;
    cv::Size m_imageSize;
    PictureKind m_kind = PictureKind::Ng;
    std::vector<JudgedRegion> m_regions;
    std::optional<int> m_commonAlarmArea;
    QString m_caption;
    QString m_stamp;
};

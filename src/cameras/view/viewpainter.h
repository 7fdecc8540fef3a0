// Paints one camera view: the picture that the editor's source asks for, and all that lies over it.
#pragma once

#include "cameras/view/scaledpicture.h"
#include "cameras/view/viewscene.h"

class ViewPainter {
public:
    void paint(QPainter& painter, const ViewScene& scene);

private:
    void paintRecord(QPainter& painter, const ViewScene& scene);
    void paintRecentNg(QPainter& painter, const ViewScene& scene);
    void paintCamera(QPainter& painter, const ViewScene& scene);

    ScaledPicture m_picture;
    cv::Mat m_record; // The archived picture as a frame, and the image that it was made from.
    qint64 m_recordKey = 0;
};

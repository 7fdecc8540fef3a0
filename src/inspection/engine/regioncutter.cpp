#include "inspection/engine/regioncutter.h"

#include "inspection/pixels/frames.h"

#include <opencv2/core.hpp>

void RegionCutter::begin(const AlignedFrame& frame, std::optional<double> wantedNorm)
{
    m_frame = &frame;
    m_wantedNorm = wantedNorm;
    m_gain.reset();
}

// One buffer serves all steps: only grey frames are moved, only colour frames converted, and scaling works in place.
cv::Mat RegionCutter::cut(cv::Rect area)
{
    const double factor = gain();
    cv::Mat buffer = m_piece.picture(area.size());
    const cv::Mat piece = judgedChannel(m_frame->cut(area, buffer), buffer);
    if (factor == 1)
        return piece;
    piece.convertTo(buffer, CV_8UC1, factor);
    return buffer;
}

double RegionCutter::gain()
{
    if (!m_wantedNorm)
        return 1;
    if (!m_gain) {
        const double norm = cv::norm(judgedChannel(m_frame->image(), m_wholeChannel), cv::NORM_L2);
        m_gain = norm > 0 ? *m_wantedNorm / norm : 0;
    }
    return *m_gain;
}

/*
 * Cuts pieces from the frame given to begin() and scales their brightness by a gain that is
 * computed on first use and then kept for that frame.
 */
#include "inspection/engine/regioncutter.h"

#include "inspection/pixels/frames.h"

#include <opencv2/core.hpp>

void RegionCutter::begin(const AlignedFrame& frame, std::optional<double> wantedNorm)
{
    m_frame = &frame;
    m_wantedNorm = wantedNorm;
    m_gain.reset();
    // Released, not overwritten: it may share its pixels with the last frame.
    m_wholeCut.release();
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

cv::Mat RegionCutter::whole()
{
    if (!m_wholeCut.empty())
        return m_wholeCut;
    const double factor = gain();
    cv::Mat buffer;
    const cv::Mat channel = judgedChannel(m_frame->image(), buffer);
    if (factor == 1)
        m_wholeCut = channel;
    else
        channel.convertTo(m_wholeCut, CV_8UC1, factor);
    return m_wholeCut;
}

double RegionCutter::gain()
{
    if (!m_wantedNorm)
        return 1;
    if (!m_gain) {
        const double norm = cv::norm(judgedChannel(m_frame->image(), m_wholeChannel), cv::NORM_L2);
        // A wanted norm of 6000 and a frame norm of 5000 give 1.2, so grey 100 becomes 120 and 230
        // saturates at 255. For a black frame the gain is 0.
        m_gain = norm > 0 ? *m_wantedNorm / norm : 0;
    }
    return *m_gain;
}

/*
 * Delays the drawing of a moved frame: cut draws just the piece asked for, while image draws the
 * whole once and keeps the result for later calls.
 */
#include "inspection/alignedframe.h"

#include "inspection/pixels/frames.h"

void AlignedFrame::set(const cv::Mat& frame, const Placement& placement)
{
    m_frame = frame;
    m_pending = placement;
    m_movement = placement;
}

const cv::Mat& AlignedFrame::image() const
{
    if (m_pending.moves()) {
        makeWritable(m_moved, m_frame.size(), m_frame.type());
        drawPlaced(m_frame, m_pending, cv::Rect({}, m_frame.size()), m_moved);
        m_frame = m_moved;
        // Otherwise the next cut or image would move the drawn frame again; m_movement keeps the
        // movement for shareBroughtIn.
        m_pending = {};
    }
    return m_frame;
}

cv::Mat AlignedFrame::cut(cv::Rect area, cv::Mat& buffer) const
{
    const cv::Rect whole({}, m_frame.size());
    CV_Assert((area & whole) == area);

    // Looks back to where the piece came from: at a shift of 5, column 10 was column 5.
    const cv::Rect source = area - m_pending.shift;
    if (!m_pending.turns() && (source & whole) == source)
        return m_frame(source);
    drawPlaced(m_frame, m_pending, area, buffer);
    return buffer;
}

double AlignedFrame::shareBroughtIn(cv::Rect area, const cv::Mat& counted) const
{
    return ::shareBroughtIn(m_frame.size(), m_movement, area, counted);
}

void AlignedFrame::finishReading() const
{
    // Adding 0 leaves the count as it is; u is null if the Mat does not own its pixels.
    if (m_frame.u)
        CV_XADD(&m_frame.u->refcount, 0);
}

#include "vision/shape/pyramid.h"

#include "vision/pictures.h"

namespace vision {

const cv::Mat& Pyramid::level(int level)
{
    // Most searches never need level 1, the dearest, so level 2 is made without it.
    if (level > 0 && m_levels[level].empty())
        m_levels[level] = level == 2 ? quartered(m_levels[0]) : halved(this->level(level - 1));
    return m_levels[level];
}

} // namespace vision

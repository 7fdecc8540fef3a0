/*
 * Places the captions of one paint so that they keep clear of each other, and caches drawn
 * captions for reuse. write() scales a full-screen place and size to the view and passes them to
 * writeUnscaled(), which finds a free spot, draws there and adds the box to m_taken. Earlier
 * captions therefore have the first claim to a place.
 */
#include "cameras/view/captionlayout.h"

#include <QCache>

namespace {

// Room for the labels of eight cameras with fifty regions each.
constexpr int cacheBytes = 3 << 20;
constexpr int margin = 2;
constexpr int gap = 4;

// Neighbouring rows may touch.
QRect inked(const QRect& box)
{
    // A box 30 high counts as 20, with 5 off the top and 5 off the bottom.
    return box.adjusted(0, box.height() / 6, 0, -box.height() / 6);
}

} // namespace

Caption cachedCaption(const QString& text, const QColor& colour, int pixelSize)
{
    static QCache<QPair<QString, quint64>, Caption> cache(cacheBytes);
    const QPair<QString, quint64> key(text, static_cast<quint64>(pixelSize) << 32 | colour.rgb());
    if (const Caption* known = cache.object(key))
        return *known;
    const Caption caption(text, colour, pixelSize);
    // The cache owns its copy and may delete it at once if it is too big, so the local one is
    // returned.
    cache.insert(key, new Caption(caption), caption.sizeInBytes());
    return caption;
}

void CaptionLayout::write(QPoint baseline, const QString& text, const QColor& colour, int pixelSize)
{
    // The rows shrink as the largest letters do, so that they stay level and keep their distance.
    const int smallest = byScreen(15, 12);
    const int largest = byScreen(45, 20);
    const QPoint place(baseline.x() * m_viewport.size.width() / gShowW,
                       baseline.y() * m_viewport.letterSize(largest, smallest) / largest);
    writeUnscaled(place, text, colour, m_viewport.letterSize(pixelSize, smallest));
}

void CaptionLayout::writeUnscaled(QPoint baseline, const QString& text, const QColor& colour, int pixelSize)
{
    const Caption caption = cachedCaption(text, colour, pixelSize);
    const QRect box = freeSpotFor(caption.boxAt(baseline));
    caption.draw(m_painter, box);
    m_taken.push_back(inked(box));
}

QRect CaptionLayout::freeSpotFor(QRect box) const
{
    box.moveTo(std::max(box.left(), margin), std::max(box.top(), 0));
    while (true) {
        // A caption already at the left margin isn't wrapped, however wide, or the loop might not
        // end.
        if (box.right() >= m_viewport.size.width() && box.left() > margin)
            box.moveTo(margin, box.bottom() + margin);
        const auto blocker = std::find_if(m_taken.begin(), m_taken.end(),
                                          [&](const QRect& taken) { return taken.intersects(inked(box)); });
        if (blocker == m_taken.end())
            return box;
        // In a view 300 wide, a blocker ending at 199 sends a box 100 wide to 203; that would end
        // at 302, so the next pass wraps it to the margin.
        box.moveLeft(blocker->right() + gap);
    }
}

#include "cameras/station/caption.h"

#include "core/fonts.h"

#include <QPaintEngine>
#include <QPainter>

namespace {

QColor plateFor(const QColor& letters)
{
    return qGray(letters.rgb()) < 100 ? QColor(255, 255, 255, 220) : QColor(8, 12, 18, 205);
}

} // namespace

Caption::Caption(const QString& text, const QColor& colour, int pixelSize)
    : m_text(text.trimmed()), m_colour(colour), m_pixelSize(pixelSize)
{
    const QString& line = m_text;
    if (line.isEmpty())
        return;

    // The font's own line is too tall for lines that follow each other as closely as ours.
    const QFont font = screenFont(pixelSize);
    const int padding = qRound(0.1 * pixelSize) + 1;
    m_baseline = {padding, qRound(0.88 * pixelSize)};
    const QSize size(QFontMetrics(font).horizontalAdvance(line) + 2 * padding, qRound(1.12 * pixelSize));
    m_image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    m_image.fill(Qt::transparent);

    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(plateFor(colour));
    painter.drawRoundedRect(m_image.rect(), padding, padding);
    painter.setPen(colour);
    painter.setFont(font);
    painter.drawText(m_baseline, line);
}

QRect Caption::boxBeside(QPoint leftMiddle) const
{
    return {leftMiddle - QPoint(1, m_image.height() / 2), m_image.size()};
}

void Caption::draw(QPainter& painter, const QRect& box) const
{
    if (painter.paintEngine()->type() == QPaintEngine::Raster) {
        painter.drawImage(box.topLeft(), m_image);
        return;
    }
    // A picture or a printer keeps the letters themselves rather than the screen's pixels of them.
    painter.save();
    painter.setFont(screenFont(m_pixelSize));
    painter.setPen(m_colour);
    painter.drawText(box.topLeft() + m_baseline, m_text);
    painter.restore();
}

#include "cameras/station/caption.h"

#include "core/fonts.h"

#include <QPainter>
#include <opencv2/imgproc.hpp>

namespace {

constexpr int rimOpacity = 215;

// The colour wherever the coverage says, and clear elsewhere.
QImage tinted(QImage coverage, const QColor& colour)
{
    QImage image = std::move(coverage).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), colour);
    return image;
}

QImage grown(const QImage& coverage, int reach)
{
    QImage result = coverage.copy();
    cv::Mat pixels(result.height(), result.width(), CV_8UC1, result.bits(), result.bytesPerLine());
    const int side = 2 * reach + 1;
    cv::dilate(pixels, pixels, cv::getStructuringElement(reach > 1 ? cv::MORPH_ELLIPSE : cv::MORPH_RECT, {side, side}));
    return result;
}

QColor rimFor(const QColor& colour)
{
    const int grey = qGray(colour.rgb()) < 64 ? 255 : 0;
    return {grey, grey, grey, rimOpacity};
}

} // namespace

Caption::Caption(const QString& text, const QColor& colour, int pixelSize)
{
    const QFont font = screenFont(pixelSize);
    const QFontMetrics metrics(font);
    const int rim = pixelSize < 24 ? 1 : 2;
    m_baseline = {rim, rim + metrics.ascent()};

    QImage letters(metrics.horizontalAdvance(text) + 2 * rim, metrics.height() + 2 * rim, QImage::Format_Alpha8);
    letters.fill(0);
    {
        QPainter painter(&letters);
        painter.setFont(font);
        painter.drawText(m_baseline, text);
    }
    m_image = tinted(grown(letters, rim), rimFor(colour));
    QPainter(&m_image).drawImage(0, 0, tinted(letters, colour));
}

QRect Caption::boxBeside(QPoint leftMiddle) const
{
    return {leftMiddle - QPoint(m_baseline.x(), m_image.height() / 2), m_image.size()};
}

void Caption::draw(QPainter& painter, const QRect& box) const
{
    painter.drawImage(box.topLeft(), m_image);
}

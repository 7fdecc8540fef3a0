/*
 * Paints an OK and an NG bar for each label, scaled to the largest value of either kind. New
 * values go through modifyDataAxisY(), which finds that largest value and asks for a repaint.
 * paintEvent() derives every position from the current size of the widget, so resizing needs no
 * state of its own. The labels stay as they were given at construction, and their number decides
 * the width of an hour.
 */
#include "records/statistics/histogram.h"

#include "core/fonts.h"
#include "uikit/fittedtext.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int axisMargin = 20;
// The strip at the top that is kept for the legend. The largest bar ends at its lower edge.
constexpr int legendBand = 40;
constexpr int tickLength = 10;
constexpr int textHeight = 20;
constexpr int pixelSize = 15;

const QColor okColour(0, 255, 0, 200);
const QColor ngColour(255, 0, 0, 200);

// On a small screen a bar is narrower than its number, which must not run into its neighbour's.
void drawNumber(QPainter& painter, QPointF topLeft, double width, int number)
{
    drawFittedText(painter, QRectF(topLeft, QSizeF(width, textHeight)).toRect(), Qt::AlignCenter,
                   QString::number(number), pixelSize);
}

} // namespace

Histogram::Histogram(QWidget* parent, QList<int> labels, QList<int> ok, QList<int> ng)
    : QWidget(parent), m_labels(std::move(labels))
{
    modifyDataAxisY(std::move(ok), std::move(ng));
}

void Histogram::modifyDataAxisY(QList<int> ok, QList<int> ng)
{
    m_ok = std::move(ok);
    m_ng = std::move(ng);
    clcMaxY();
    update();
}

void Histogram::clcMaxY()
{
    // Starting from 0 covers empty lists, for which drawBar() then uses a scale of 0.
    m_largest = 0;
    for (const int value : m_ok + m_ng)
        m_largest = std::max(m_largest, value);
}

int Histogram::hourWidth() const
{
    // The extra slot leaves half an hour's width free at either end, and keeps the divisor above
    // zero without labels. With 560 pixels and 12 labels an hour gets (560 - 40) / 13 = 40.
    return (width() - 2 * axisMargin) / (m_labels.size() + 1);
}

void Histogram::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::black);

    painter.drawLine(0, height() - axisMargin, width(), height() - axisMargin);
    painter.drawLine(axisMargin, legendBand, axisMargin, height());
    for (int index = 0; index < m_labels.size(); ++index)
        drawHour(painter, index);
    drawLegend(painter);
}

void Histogram::drawHour(QPainter& painter, int index) const
{
    const double centre = (index + 1) * hourWidth() + axisMargin;
    const double left = centre - hourWidth() / 2.0;
    const int baseline = height() - axisMargin;

    painter.drawLine(QLineF(centre, baseline - tickLength, centre, baseline));
    drawNumber(painter, {left, double(baseline)}, hourWidth(), m_labels[index]);
    // The two bars meet at the tick, OK to the left and NG to the right. value() gives 0 where a
    // list is shorter than the labels.
    drawBar(painter, left, m_ok.value(index), okColour);
    drawBar(painter, centre, m_ng.value(index), ngColour);
}

void Histogram::drawBar(QPainter& painter, double left, int value, const QColor& colour) const
{
    const int baseline = height() - axisMargin;
    // At a height of 340 the baseline is at 320, which leaves 280 pixels for the largest value. If
    // that is 70, each result adds 4 pixels.
    const double scale = m_largest == 0 ? 0 : double(baseline - legendBand) / m_largest;
    const double barWidth = hourWidth() / 2.0;
    const double barHeight = value * scale;
    const double top = baseline - barHeight;

    painter.fillRect(int(left), int(top), int(barWidth), int(barHeight), colour);
    // The number starts at the top of its bar. On a bar lower than the text it sits on the
    // baseline instead, so it doesn't run into the hour below.
    drawNumber(painter, {left, std::min<double>(top, baseline - textHeight)}, barWidth, value);
}

void Histogram::drawLegend(QPainter& painter) const
{
    constexpr int top = 5;
    constexpr int gap = 5;
    constexpr QSize captionSize(100, 30);
    const double swatchWidth = hourWidth() / 2.0;

    // Draws a caption with its colour to the left of it, and returns the left edge of both.
    const auto drawEntry = [&](int right, const QString& caption, const QColor& colour) {
        const int captionLeft = right - captionSize.width();
        const int swatchLeft = int(captionLeft - swatchWidth - gap);
        painter.drawText(QRect({captionLeft, top}, captionSize), Qt::AlignCenter, caption);
        painter.fillRect(swatchLeft, top, int(swatchWidth), captionSize.height(), colour);
        return swatchLeft;
    };

    painter.setFont(QFont(screenFontFamily, 10));
    // The entries are laid out from right to left, so the left edge of this one decides where the
    // next one ends.
    const int okLeft = drawEntry(width() - 2 * axisMargin, "产出次数", okColour);
    drawEntry(okLeft - gap, "异常次数", ngColour);
}

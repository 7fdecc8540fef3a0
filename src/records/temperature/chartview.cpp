/*
 * Moves a label along with the mouse and writes into it the time and temperature that the axes
 * give for that position.
 */
#include "records/temperature/chartview.h"

#include "core/fonts.h"
#include "records/temperature/chart.h"
#include "uikit/skin.h"

#include <QDateTime>
#include <QGraphicsSimpleTextItem>

#include <algorithm>

ChartView::ChartView(Chart* chart, QWidget* parent) : QChartView(chart, parent)
{
    setRenderHint(QPainter::Antialiasing);
}

void ChartView::mouseMoveEvent(QMouseEvent* event)
{
    showReadOut(event->pos());
    QChartView::mouseMoveEvent(event);
}

void ChartView::showReadOut(QPoint pointer)
{
    constexpr int rightMargin = 50;
    constexpr int lift = 40;

    if (!m_hoverLabel) {
        // The label is made once, at the first move, as a child item of the chart, which then owns
        // it.
        m_hoverLabel = new QGraphicsSimpleTextItem(chart());
        m_hoverLabel->setZValue(5);
        m_hoverLabel->setFont(screenFont(26));
        m_hoverLabel->setBrush(QColor(skin::ink));
    }

    // This is a place on the axes, not the nearest sample.
    const QPointF value = chart()->mapToValue(pointer);
    const QString time = QDateTime::fromMSecsSinceEpoch(qint64(value.x())).toString("hh:mm:ss");
    m_hoverLabel->setText(QStringLiteral("时间：%1\n温度：%2").arg(time).arg(value.y()));

    // Stops the label at the right edge: in a view 800 wide, a label of 200 starts at 800 - 50 -
    // 200 = 550 at most.
    const double limit = width() - rightMargin - m_hoverLabel->boundingRect().width();
    if (pointer.x() >= 0)
        m_hoverLabel->setPos(std::min<double>(pointer.x(), limit), pointer.y() - lift);
}

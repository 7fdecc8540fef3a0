/*
 * Draws one line of samples against a time axis and a temperature axis. changeSeries() copies a
 * series out of TemperatureChartData, then either starts the scroll timer, for today, or fits the
 * time axis to an archived day. The running timer also serves as the sign that today is shown,
 * which insertSeriesData() tests before it appends a point. TemperatureChartData::instance must
 * exist whenever changeSeries() is called.
 */
#include "records/temperature/chart.h"

#include "core/fonts.h"
#include "core/globals.h"
#include "core/wizardpara.h"
#include "platform/clock.h"
#include "records/temperature/temperaturechartdata.h"
#include "uikit/skin.h"

#include <QDateTimeAxis>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

using namespace QtCharts;
using namespace std::chrono_literals;

namespace {

constexpr auto lookAhead = 10s;
constexpr int degreesPerTick = 50;
constexpr int lowTemperatureRange = 1; // A value of Word::TemperatureRange.

QDateTime timeOf(QPointF point)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(point.x()));
}

bool isEarlier(QPointF a, QPointF b)
{
    return a.x() < b.x();
}

} // namespace

Chart::Chart(int cameraIndex)
    : m_cameraIndex(cameraIndex),
      m_timeAxis(new QDateTimeAxis),
      m_valueAxis(new QValueAxis),
      m_shownSeries(new QLineSeries)
{
    // The axes and the series must be in the chart before attachAxis() can join them. The chart
    // then owns all three.
    addAxis(m_timeAxis, Qt::AlignBottom);
    addAxis(m_valueAxis, Qt::AlignLeft);
    addSeries(m_shownSeries);
    m_shownSeries->attachAxis(m_timeAxis);
    m_shownSeries->attachAxis(m_valueAxis);
    m_shownSeries->setPointsVisible();
    // This has to follow addAxis(), because it colours what axes() returns.
    applySkin();

    m_timeAxis->setTickCount(5);
    m_timeAxis->setFormat("hh:mm:ss");
    // Dynamic ticks lie at multiples of the interval from an anchor, 0 by default, and not at the
    // ends of the range. From -20 to 580 the labels run 0, 50 and so on up to 550.
    m_valueAxis->setTickType(QValueAxis::TicksDynamic);
    m_valueAxis->setTickInterval(degreesPerTick);
    m_valueAxis->setLabelFormat("%.0f");
    scrollToNow();
    if (gpWPara->value(Word::TemperatureRange + cameraIndex) == lowTemperatureRange)
        m_valueAxis->setRange(-50, 180);
    else
        m_valueAxis->setRange(-20, 580);

    m_scrollTimer.setInterval(1s);
    connect(&m_scrollTimer, &QTimer::timeout, this, &Chart::scrollToNow);
}

void Chart::applySkin()
{
    const QFont font = screenFont(byScreen(20, 15));
    setBackgroundBrush(QColor(skin::field));
    setTitleBrush(QColor(skin::faintInk));
    setTitleFont(font);
    for (QAbstractAxis* axis : axes()) {
        axis->setLabelsFont(font);
        axis->setLabelsColor(skin::ink);
        axis->setLinePenColor(skin::outline);
        axis->setGridLineColor(skin::control);
    }
    m_shownSeries->setPen(QPen(QColor(skin::accent), 2));
}

void Chart::changeSeries(const QString& key)
{
    // Stops the timer first, or it would scroll an archived day out of sight.
    rest();
    m_shownKey = key;

    const TemperatureChartData& store = *TemperatureChartData::instance;
    const QList<QPointF> points = store.getData(m_cameraIndex, key);
    if (store.viewingToday()) {
        scrollToNow();
        m_scrollTimer.start();
    } else if (!points.isEmpty()) {
        // The ends are searched for, so the points need not be in order of time. A day without
        // points leaves the axis as it was.
        const auto [first, last] = std::minmax_element(points.begin(), points.end(), isEarlier);
        // An axis without a length would not show the day's only sample.
        const qint64 margin = first->x() == last->x() ? lookAhead.count() : 0;
        m_timeAxis->setRange(timeOf(*first).addSecs(-margin), timeOf(*last).addSecs(margin));
    }
    m_shownSeries->replace(points);
}

void Chart::insertSeriesData(const QString& key, QPointF point)
{
    const bool showsToday = m_scrollTimer.isActive();
    if (showsToday && key == m_shownKey)
        m_shownSeries->append(point);
}

void Chart::rest()
{
    m_scrollTimer.stop();
    m_shownSeries->clear();
}

void Chart::scrollToNow()
{
    const QDateTime now = platform::now();
    // With a span of 30 minutes, at 12:00:00 the axis runs from 11:30:00 to 12:00:10, which keeps
    // the newest point off the right edge.
    m_timeAxis->setRange(now.addSecs(-m_span.count()), now.addSecs(lookAhead.count()));
}

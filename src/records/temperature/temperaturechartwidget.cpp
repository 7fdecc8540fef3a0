/*
 * Joins the combo boxes, the day list and a stack with one chart per camera, and passes the user's
 * choices to the store and the charts. A chosen day goes through chooseDay() to the store, and it
 * and a changed combo box both end in showChosenSeries(), which rests the charts and then fills
 * one. Showing the window brings it back to today, and hiding it rests the charts. The constructor
 * connects to the store, so the store must exist before it.
 */
#include "records/temperature/temperaturechartwidget.h"

#include "core/fonts.h"
#include "core/globals.h"
#include "core/serieskey.h"
#include "records/daylist.h"
#include "records/temperature/chart.h"
#include "records/temperature/chartview.h"
#include "records/temperature/temperaturechartdata.h"
#include "uikit/controls/combobox.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QPushButton>
#include <QStackedWidget>

using namespace std::chrono_literals;

TemperatureChartWidget* TemperatureChartWidget::instance = nullptr;

namespace {

struct Span {
    const char* caption;
    std::chrono::seconds length;
};

// The index chosen in the combo box is used directly as an index into this table, so captions and
// lengths belong together in one order.
constexpr Span spans[] = {
    {"半小时", 30min}, {"1 小时", 1h}, {"2 小时", 2h}, {"4 小时", 4h}, {"8 小时", 8h}, {"全天", 24h},
};

QStringList spanCaptions()
{
    QStringList captions;
    for (const Span& span : spans)
        captions << span.caption;
    return captions;
}

// The numbers start at 1 while the indices of the items start at 0, so the item for number 3 has
// index 2.
QStringList numbered(const QString& pattern, int count)
{
    QStringList items;
    for (int number = 1; number <= count; ++number)
        items << pattern.arg(number);
    return items;
}

QFont controlFont()
{
    return screenFont(byScreen(30, 22));
}

QSize controlSize()
{
    return {byScreen(200, 180), 50};
}

} // namespace

TemperatureChartWidget::TemperatureChartWidget(QWidget* parent)
    : RecordsWindow(parent),
      m_cameraCombo(createCombo(numbered("%1 号相机", numCamera))),
      m_detectionCombo(createCombo(numbered("%1 号检测", gDNum))),
      m_zoneCombo(createCombo(numbered("%1 号区域", storedZones))),
      m_spanCombo(createCombo(spanCaptions())),
      m_dayList(new DayList(this)),
      m_chartStack(new QStackedWidget(this))
{
    instance = this;

    m_dayList->setFont(controlFont());
    m_dayList->setFixedWidth(byScreen(250, 170));
    m_dayList->setAlternatingRowColors(true);
    buildCharts();
    layOut();

    connect(m_dayList, &QListWidget::itemClicked, this, &TemperatureChartWidget::chooseDay);
    // A hidden window can ignore the new day, because showEvent() calls showToday() when it next
    // appears.
    connect(TemperatureChartData::instance, &TemperatureChartData::dayChanged, this, [this] {
        if (isVisible())
            showToday();
    });
}

TemperatureChartWidget::~TemperatureChartWidget()
{
    instance = nullptr;
}

ComboBox* TemperatureChartWidget::createCombo(const QStringList& items)
{
    auto* combo = new ComboBox(this);
    combo->addItems(items);
    combo->setFixedSize(controlSize());
    combo->setItemHeight(controlSize().height());
    combo->setFont(controlFont());
    combo->view()->setFont(controlFont());
    // Connected after addItems(), which moves the index from -1 to 0. Otherwise that change would
    // call showChosenSeries() while the constructor has yet to make the stack and the charts.
    connect(combo, qOverload<int>(&ComboBox::currentIndexChanged), this, &TemperatureChartWidget::showChosenSeries);
    return combo;
}

void TemperatureChartWidget::buildCharts()
{
    for (int camera = 0; camera < numCamera; ++camera) {
        auto* chart = new Chart(camera);
        chart->setTitle("Dynamic spline chart");
        chart->legend()->hide();
        // The view owns the chart, and m_charts merely points to it. Both are added in camera
        // order, so one index serves the stack and the list.
        m_chartStack->addWidget(new ChartView(chart, m_chartStack));
        m_charts << chart;
    }
}

void TemperatureChartWidget::layOut()
{
    auto* exitButton = new QPushButton(QStringLiteral("退出"), this);
    exitButton->setFont(controlFont());
    exitButton->setFixedSize(controlSize());
    // Hiding keeps the window and its loaded charts' objects for the next time, and hideEvent()
    // stops their timers.
    connect(exitButton, &QPushButton::clicked, this, &QWidget::hide);

    auto* choices = new QHBoxLayout;
    for (ComboBox* combo : {m_cameraCombo, m_detectionCombo, m_zoneCombo, m_spanCombo})
        choices->addWidget(combo);
    choices->addStretch();
    choices->addWidget(exitButton);

    auto* body = new QHBoxLayout;
    body->addWidget(m_dayList);
    body->addWidget(m_chartStack, 1);

    auto* window = new QVBoxLayout(this);
    window->addLayout(choices);
    window->addLayout(body, 1);
}

void TemperatureChartWidget::showEvent(QShowEvent* event)
{
    // A day chosen before the window was hidden does not come back.
    showToday();
    RecordsWindow::showEvent(event);
}

void TemperatureChartWidget::hideEvent(QHideEvent* event)
{
    restCharts();
    RecordsWindow::hideEvent(event);
}

void TemperatureChartWidget::showToday()
{
    const TemperatureChartData& store = *TemperatureChartData::instance;
    m_dayList->setDays(store.currentDay(), store.archive().days());
    // UpdateRecord() dereferences the item, so setDays() has to leave one current.
    chooseDay(m_dayList->currentItem());
}

void TemperatureChartWidget::chooseDay(QListWidgetItem* item)
{
    // If the day can't be read, the store keeps the former one on view, and the next call draws
    // that day's series again.
    m_dayList->settleChoice(TemperatureChartData::instance->UpdateRecord(item));
    showChosenSeries();
}

void TemperatureChartWidget::showChosenSeries()
{
    // The chart shown until now may be another camera's, and its timer would otherwise run on
    // unseen.
    restCharts();
    const int camera = m_cameraCombo->currentIndex();
    m_chartStack->setCurrentIndex(camera);
    // The span goes first, because changeSeries() uses it at once to place the time axis.
    m_charts[camera]->setSpan(spans[m_spanCombo->currentIndex()].length);
    // Keys are built from indices that start at 0: detection 1 and zone 3 on screen ask for the
    // key of 0 and 2.
    m_charts[camera]->changeSeries(funcNumberToQString(m_detectionCombo->currentIndex(), m_zoneCombo->currentIndex()));
}

// The charts share the cycle's thread, so one that nobody sees does no work.
void TemperatureChartWidget::restCharts()
{
    // The const view keeps the loop from detaching the list, which would copy it if it were
    // shared.
    for (Chart* chart : qAsConst(m_charts))
        chart->rest();
}

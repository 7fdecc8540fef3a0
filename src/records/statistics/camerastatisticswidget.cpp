/*
 * Shows the OK and NG figures of one camera and detection for the morning shift, the night shift
 * and the whole day, with a histogram for each shift. The constructor builds all labels and charts
 * once and keeps pointers to those that change. updateData() then fills them from
 * gpResStatisticsParam, which must exist by the time the page is first shown. Each show event
 * refreshes the page; while it stays visible, it changes only when updateData() is called.
 */
#include "records/statistics/camerastatisticswidget.h"

#include "core/fonts.h"
#include "core/globals.h"
#include "core/texts.h"
#include "records/statistics/histogram.h"
#include "records/statistics/resstatisticsparam.h"
#include "uikit/skin.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

constexpr char okStyle[] = "color:green;";
constexpr char ngStyle[] = "color:red;";
constexpr int chartHeight = 420;

// Heights are upper limits, so that the page shrinks to a small screen.
QLabel* addLabel(QVBoxLayout& box, const QString& text, const QString& styleSheet, QSize size, Qt::Alignment alignment)
{
    // Needs no parent here: the layout hands the label to the widget it belongs to, which then
    // deletes it.
    auto* label = new QLabel(text);
    label->setStyleSheet(styleSheet);
    label->setFont(screenFont(byScreen(20, 15)));
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setMaximumHeight(size.height());
    label->setMinimumWidth(byScreen(size.width(), 0));
    box.addWidget(label);
    return label;
}

} // namespace

CameraStatisticsWidget::CameraStatisticsWidget(int camera, int detection, QWidget* parent)
    : QWidget(parent), m_camera(camera), m_detection(detection)
{
    auto* page = new QHBoxLayout(this);
    const int sideMargin = byScreen(30, 10);
    page->setContentsMargins(sideMargin, 10, sideMargin, 10);

    auto* figures = new QVBoxLayout;
    auto* charts = new QVBoxLayout;
    page->addLayout(figures);
    page->addSpacing(sideMargin);
    // The charts take the spare width, and the figures keep what they need.
    page->addLayout(charts, 1);

    addShift(m_morning, text(Text::MorningShift), *figures, *charts);
    addShift(m_night, text(Text::NightShift), *figures, *charts);
    addDayTotal(*figures);
    // Shares the height by the number of labels, so that rows come out alike: a shift has a title
    // and two captioned figures, which makes 5, and the day has three figures, which makes 7. This
    // relies on the column holding nothing but layouts, as layout() is null for other items.
    for (int box = 0; box < figures->count(); ++box)
        figures->setStretch(box, figures->itemAt(box)->layout()->count());
}

// Stores the new widgets in the shift passed in, which must be the member itself and not a copy.
// Its type must be set already, because it selects the hours for the chart.
void CameraStatisticsWidget::addShift(Shift& shift, const QString& title, QVBoxLayout& figures, QVBoxLayout& charts)
{
    QVBoxLayout& box = addBox(figures, title);
    shift.ok = addFigure(box, text(Text::OkTotal), okStyle);
    shift.ng = addFigure(box, text(Text::NgTotal), ngStyle);

    shift.chart = new Histogram(this, hoursOf(shift.type), {}, {});
    shift.chart->setMaximumHeight(chartHeight);
    // Its black axes and numbers need a lighter ground than the page's.
    shift.chart->setPalette(QColor(skin::faintInk));
    // Without this, a child widget does not paint the background colour of its palette.
    shift.chart->setAutoFillBackground(true);
    charts.addWidget(shift.chart);
}

void CameraStatisticsWidget::addDayTotal(QVBoxLayout& figures)
{
    QVBoxLayout& box = addBox(figures, text(Text::TotalTitle));
    m_dayTotal = addFigure(box, text(Text::TotalCount), okStyle);
    m_dayNg = addFigure(box, text(Text::NgTotal), ngStyle);
    m_ngRate = addFigure(box, QStringLiteral("NG率"), ngStyle);
}

QVBoxLayout& CameraStatisticsWidget::addBox(QVBoxLayout& figures, const QString& title)
{
    auto* box = new QVBoxLayout;
    box->setSpacing(5);
    // Joins the column before it is filled, so that its labels get their parent as they are added.
    figures.addLayout(box);
    addLabel(*box, title, QStringLiteral("background:%1; padding:4px;").arg(QColor(skin::control).name()), {150, 50},
             Qt::AlignHCenter);
    return *box;
}

// Adds the caption and, below it, an empty label for the value. Only the latter is returned, since
// the caption never changes.
QLabel* CameraStatisticsWidget::addFigure(QVBoxLayout& box, const QString& caption, const QString& styleSheet)
{
    constexpr QSize size(120, 40);
    addLabel(box, caption, {}, size, Qt::AlignRight);
    QLabel* figure = addLabel(box, {}, styleSheet, size, Qt::AlignRight);
    QFont font = screenFont(byScreen(32, 20));
    font.setBold(true);
    // Replaces the smaller font that addLabel() has set.
    figure->setFont(font);
    return figure;
}

sCount CameraStatisticsWidget::totals(ShiftType shift) const
{
    return {gpResStatisticsParam->getCount(shift, false, m_camera, m_detection),
            gpResStatisticsParam->getCount(shift, true, m_camera, m_detection)};
}

void CameraStatisticsWidget::updateData()
{
    // The list holds copies of both shifts, but their pointers lead to the same labels and charts.
    for (const Shift& shift : {m_morning, m_night}) {
        const sCount shiftTotals = totals(shift.type);
        shift.ok->setNum(shiftTotals.ok);
        shift.ng->setNum(shiftTotals.ng);
        shift.chart->modifyDataAxisY(gpResStatisticsParam->getRes(shift.type, true, m_camera, m_detection),
                                     gpResStatisticsParam->getRes(shift.type, false, m_camera, m_detection));
    }

    // The day is asked for as a period of its own, not added up from the two shifts. Its three
    // figures come from one result, so they agree with each other.
    const sCount day = totals(ShiftType::WholeDay);
    m_dayTotal->setNum(day.total());
    m_dayNg->setNum(day.ng);
    m_ngRate->setText(day.ngRateText());
}

void CameraStatisticsWidget::showEvent(QShowEvent* event)
{
    // Filled before the base class handles the event, so that the page does not first appear with
    // old figures.
    updateData();
    QWidget::showEvent(event);
}

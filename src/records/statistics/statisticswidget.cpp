/*
 * Shows the store's view counts in nested tabs, by camera and then by detection, beside a list of
 * days. A chosen day, a new result or a change of day first makes gpResStatisticsParam refill
 * those counts, and then refreshes the page on view. There is only one set of view counts, so the
 * day marked in the list and the counts have to change together. The export builds its workbook
 * from the same set.
 */
#include "records/statistics/statisticswidget.h"

#include "core/fonts.h"
#include "core/globals.h"
#include "core/texts.h"
#include "core/usbstick.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/tools.h"
#include "records/daylist.h"
#include "records/statistics/camereatabwidget.h"
#include "records/statistics/resstatisticsparam.h"
#include "records/statistics/statisticsworkbook.h"
#include "records/statistics/titles.h"
#include "uikit/controls/colorbutton.h"
#include "uikit/globalboxes.h"
#include "uikit/skin.h"
#include "uikit/stickprompt.h"

#include <QGridLayout>

StatisticsWidget* StatisticsWidget::instance = nullptr;

namespace {

// Nine tabs fit side by side on either screen.
QString tabStyle()
{
    // arg() applies only to the second string, so the sizes in front of it must not contain place
    // markers.
    return byScreen<QString>("QTabBar::tab{width: 150px; height: 50px; font-size: 25px;}",
                             "QTabBar::tab{width: 94px; height: 40px; font-size: 16px;}") +
           QStringLiteral("QTabBar::tab{background: %1; color: %2; margin: 0 2px 2px 0;}"
                          "QTabBar::tab:selected{background: %3;}"
                          "QTabWidget::pane{border: none;}"
                          "CamereaTabWidget::pane{background: %4;}")
               .arg(QColor(skin::control).name(), QColor(skin::ink).name(), QColor(skin::accent).name(),
                    QColor(skin::field).name());
}

bool putOnStick(const QString& stick, const QByteArray& workbook)
{
    // Dots separate the time because FAT, common on USB sticks, allows no colon in a file name.
    const QString name = platform::now().toString("yyyy-MM-dd_hh.mm.ss") + ".xls";
    const bool written = platform::replaceFile(stick + '/' + name, workbook);
    // Either tool leaves the file's entry on the stick, not just in the cache.
    const bool synced = platform::runTool("sync").succeeded();
    // Runs even if writing or syncing failed, so that a failure doesn't leave the stick mounted.
    const bool unmounted = unmountStick();
    return written && (synced || unmounted);
}

} // namespace

StatisticsWidget::StatisticsWidget(QWidget* parent)
    : RecordsWindow(parent), m_dayList(new DayList(this)), m_cameraTabs(new QTabWidget(this))
{
    instance = this;

    m_dayList->setFont(screenFont(byScreen(20, 15)));
    m_dayList->setFixedWidth(byScreen(156, 124));
    buildCameraTabs();
    layOut();

    // The store has to exist by now, as it is the sender of two of these signals. Qt drops the
    // connections when either side is destroyed.
    connect(m_dayList, &QListWidget::itemClicked, this, &StatisticsWidget::UpdateRecord);
    connect(gpResStatisticsParam, &ResStatisticsParam::counted, this, &StatisticsWidget::checkUpdate);
    connect(gpResStatisticsParam, &ResStatisticsParam::dayChanged, this, &StatisticsWidget::updateList);
}

StatisticsWidget::~StatisticsWidget()
{
    instance = nullptr;
}

void StatisticsWidget::buildCameraTabs()
{
    m_cameraTabs->setStyleSheet(tabStyle());
    // The sum takes the first tab, so camera 0 is on tab 1.
    for (const int camera : sumThenEach(numCamera))
        m_cameraTabs->addTab(new CamereaTabWidget(camera, m_cameraTabs), cameraTitle(camera));
}

void StatisticsWidget::layOut()
{
    const auto button = [this](Text caption, void (StatisticsWidget::*action)()) {
        auto* button = new ColorButton(text(caption), this);
        button->setFixedSize(byScreen(300, 200), 50);
        connect(button, &ColorButton::clicked, this, action);
        return button;
    };

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->addWidget(m_dayList, 0, 0);
    grid->addWidget(m_cameraTabs, 0, 1);
    // Both buttons share one grid cell and are kept apart by their alignment alone.
    grid->addWidget(button(Text::Return, &StatisticsWidget::SlotConfirm), 1, 1, Qt::AlignHCenter);
    grid->addWidget(button(Text::ExportData, &StatisticsWidget::SlotExportData), 1, 1, Qt::AlignRight);
}

void StatisticsWidget::showEvent(QShowEvent* event)
{
    // Results that arrive while the window is hidden are not drawn, so each showing starts with
    // fresh counts. It also goes back to the running day, whatever was on view before.
    updateList();
    RecordsWindow::showEvent(event);
}

void StatisticsWidget::updateList()
{
    m_dayList->setDays(gpResStatisticsParam->dayName(), gpResStatisticsParam->archive().days());
    showRunningDay();
}

void StatisticsWidget::UpdateRecord(QListWidgetItem* item)
{
    // Stays true for the running day, whose counts come from memory and not from a file.
    bool readable = true;
    if (DayList::isArchived(*item))
        readable = gpResStatisticsParam->setFindCount(m_archiveReader, item->text());
    else
        gpResStatisticsParam->setFindCount();
    // An unreadable archive leaves the view counts unchanged. The list has to know, and the
    // refresh then draws the earlier counts again.
    m_dayList->settleChoice(readable);
    refreshPage();
}

void StatisticsWidget::checkUpdate()
{
    // While an archived day is on view, new results must not replace its counts. A hidden window
    // catches up in showEvent().
    if (isVisible() && m_dayList->showsRunningDay())
        showRunningDay();
}

void StatisticsWidget::showRunningDay()
{
    // The counts come first, since the page reads them while it refreshes.
    gpResStatisticsParam->setFindCount();
    refreshPage();
}

void StatisticsWidget::refreshPage()
{
    // There is a current tab even with no cameras, since the sum always has one, and each tab
    // holds a CamereaTabWidget.
    static_cast<CamereaTabWidget*>(m_cameraTabs->currentWidget())->updateData();
}

void StatisticsWidget::SlotConfirm()
{
    hide();
}

void StatisticsWidget::SlotExportData()
{
    // Taken first: the day may end while the questions wait.
    const QByteArray workbook = statisticsWorkbook(m_dayList->shownDay(), gpResStatisticsParam->viewCounts());

    hide();
    if (ask(text(Text::AskExportData))) {
        const QString stick = waitForStick();
        if (stick.isEmpty())
            return;
        warn(text(putOnStick(stick, workbook) ? Text::DataExported : Text::ExportFailed));
    }
    // Showing the window runs showEvent(), so it returns with the running day even after the
    // export of an archived one.
    show();
}

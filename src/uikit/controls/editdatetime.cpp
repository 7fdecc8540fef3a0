/*
 * Shows a date and a time in two separate Qt editors and hands them on as one QDateTime or to the
 * system clock. The editors do not run on like a clock: they keep what was loaded or entered until
 * setSysDateTime passes it to the tools date and hwclock.
 */
#include "uikit/controls/editdatetime.h"

#include "platform/clock.h"
#include "platform/tools.h"
#include "uikit/controls/editorfont.h"
#include "uikit/controls/fittedlabel.h"

#include <QDateTimeEdit>
#include <QGridLayout>

namespace {

constexpr std::chrono::seconds toolTimeout{3};

void setUpEditor(QDateTimeEdit* editor, const QString& format)
{
    editor->setDisplayFormat(format);
    editor->setFont(editorFont());
    editor->setFixedSize(byScreen(QSize(330, 60), QSize(200, 40)));
    editor->setAlignment(Qt::AlignCenter);
    // The class name limits the rules to QDateEdit or QTimeEdit. The number is the side of the
    // arrow pictures, which stand on the left for down and on the right for up.
    editor->setStyleSheet(QStringLiteral("%1::up-button{subcontrol-origin:border;subcontrol-position:right;"
                                         "image: url(./images/right.png);width: %2px;height: %2px;}"
                                         "%1::down-button {subcontrol-origin:border;subcontrol-position:left;"
                                         "image: url(./images/left.png);width: %2px;height: %2px;}")
                              .arg(editor->metaObject()->className())
                              .arg(byScreen(60, 40)));
}

} // namespace

EditDateTime::EditDateTime(const QString& title, QWidget* parent)
    : QWidget(parent), m_date(new QDateEdit(this)), m_time(new QTimeEdit(this))
{
    setUpEditor(m_date, QStringLiteral("yyyy-MM-dd"));
    setUpEditor(m_time, QStringLiteral("HH:mm:ss"));

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(byScreen(10, 6));
    grid->setVerticalSpacing(10);
    grid->setContentsMargins(QMargins() + byScreen(10, 7));
    grid->addWidget(new FittedLabel(title, this, editorFont().pixelSize()), 0, 0);
    // With the first values of byScreen, title, date and time share one row. With the second, the
    // title has row 0 and the editors have row 1.
    grid->addWidget(m_date, byScreen(0, 1), byScreen(1, 0));
    grid->addWidget(m_time, byScreen(0, 1), byScreen(2, 1));
    setFixedSize(grid->sizeHint());
}

void EditDateTime::ShowDateTime()
{
    setDateTime(platform::now());
}

QDateTime EditDateTime::dateTime() const
{
    return {m_date->date(), m_time->time()};
}

// Only the figures are taken over, not the time zone, so dateTime() gives them back as local time.
void EditDateTime::setDateTime(const QDateTime& time)
{
    m_date->setDate(time.date());
    m_time->setTime(time.time());
}

bool EditDateTime::setSysDateTime() const
{
    const QString time = m_date->date().toString(u"yyyy-MM-dd ") + m_time->time().toString(u"hh:mm:ss");
    const bool isSet = platform::runTool("date", {"-s", time}, toolTimeout).succeeded();
    // This runs also after a failed date, and its own failure does not change the result.
    platform::runTool("hwclock", {"--systohc"}, toolTimeout);
    return isSet;
}

#include "settings/screens/helpwidget.h"

#include "core/globals.h"
#include "core/texts.h"
#include "uikit/controls/colorbutton.h"
#include "uikit/screenfit.h"
#include "uikit/skin.h"

#include <QDir>
#include <QPainter>

int gHelpC = 0;

namespace {

constexpr int maxPages = 50;

QStringList listPages()
{
    const QDir folder(gLan == Language::SimplifiedChinese ? "./help/" : "./help-en/");
    QStringList pages;
    for (const QString& name : folder.entryList({"*.png"}, QDir::Files | QDir::Readable, QDir::Name).mid(0, maxPages))
        pages << folder.filePath(name);
    return pages;
}

} // namespace

HelpWidget::HelpWidget(QWidget* parent) : QWidget(parent), m_pages(listPages())
{
    constexpr std::pair<Text, void (HelpWidget::*)()> buttons[] = {
        {Text::PreviousStep, &HelpWidget::SlotLast},
        {Text::NextStep, &HelpWidget::SlotNext},
        {Text::Alarm, &HelpWidget::SlotAlarm},
        {Text::Return, &HelpWidget::SlotReturn},
    };
    setGeometry(0, 0, gShowW, gShowH);
    QRect place(fitted(QPoint(10, 5)), fitted(QSize(150, 60), QSize(80, 30)));
    for (const auto& [caption, slot] : buttons) {
        auto* button = new ColorButton(text(caption), this);
        button->setGeometry(place);
        connect(button, &ColorButton::clicked, this, slot);
        place.translate(place.width() + fitted(5), 0);
    }
    hide();
}

void HelpWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), skin::window);
    painter.drawPixmap(0, 0, currentPicture());
    painter.fillRect(QRect({}, fitted(QSize(630, 70), QSize(355, 40))), Qt::gray);
}

void HelpWidget::SlotLast()
{
    if (!m_pages.isEmpty())
        turnTo(gHelpC > 0 ? gHelpC - 1 : m_pages.size() - 1);
}

void HelpWidget::SlotNext()
{
    if (!m_pages.isEmpty())
        turnTo((gHelpC + 1) % m_pages.size());
}

void HelpWidget::SlotAlarm()
{
    turnTo(alarmHelpPage);
}

void HelpWidget::SlotReturn()
{
    hide();
}

void HelpWidget::turnTo(int page)
{
    gHelpC = page;
    update();
}

// A picture keeps its own size, unless that would cut part of it off.
const QPixmap& HelpWidget::currentPicture()
{
    const QString page = m_pages.value(gHelpC);
    if (page != m_loadedPage) {
        m_loadedPage = page;
        m_picture = QPixmap(page);
        if (m_picture.width() > width() || m_picture.height() > height())
            m_picture = m_picture.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return m_picture;
}

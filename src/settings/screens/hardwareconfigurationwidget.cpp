#include "settings/screens/hardwareconfigurationwidget.h"

#include "core/globals.h"
#include "core/texts.h"
#include "platform/files.h"
#include "settings/pages/pagelayout.h"
#include "settings/wizardparawidget.h"
#include "uikit/controls/colorbutton.h"
#include "uikit/controls/fittedlabel.h"
#include "uikit/screenfit.h"
#include "uikit/skin.h"

#include <QGridLayout>
#include <QPainter>

#include <vector>

namespace {

struct Entry {
    QString key;
    QString value;
};

std::vector<Entry> readEntries()
{
    QString content = QString::fromLocal8Bit(platform::readFile("conf.txt").value_or(QByteArray()));
    std::vector<Entry> entries;
    for (const QString& line : content.remove('\r').replace('_', ' ').split('\n', Qt::SkipEmptyParts))
        entries.push_back({line.section('\t', 0, 0), line.section('\t', 1, 1)});
    return entries;
}

} // namespace

HardwareConfigurationWidget::HardwareConfigurationWidget(WizardParaWidget& settings, QWidget* parent)
    : QWidget(parent, Qt::CustomizeWindowHint), m_settings(settings)
{
    setGeometry(centredOnScreen(fitted(QSize(1500, 800), settingsScreenSize())));
    auto* grid = new QGridLayout(this);
    grid->setSpacing(fitted(10, 5));
    const int margin = fitted(50, 25);
    grid->setContentsMargins(margin, margin, margin, margin);

    int row = 0;
    for (const auto& [key, value] : readEntries()) {
        const QColor colour = value.isEmpty() ? Qt::cyan : Qt::yellow;
        auto* valueLabel = new FittedLabel(value, this, fitted(30, 16), colour);
        grid->addWidget(new FittedLabel(key, this, fitted(30, 16), colour), row, 0);
        grid->addWidget(valueLabel, row++, 1);
        if (key == "Count")
            m_countLabel = valueLabel;
    }

    auto* confirm = new ColorButton(text(Text::Confirm), this);
    confirm->setFixedSize(150, 50);
    grid->addWidget(confirm, row, 0, 1, 2, Qt::AlignHCenter | Qt::AlignBottom);
    grid->setRowStretch(row, 1);
    connect(confirm, &ColorButton::clicked, this, &HardwareConfigurationWidget::slotConfirm);
    hide();
}

void HardwareConfigurationWidget::paintEvent(QPaintEvent*)
{
    QPainter(this).drawPixmap(rect(), *gpPixmapBG);
}

void HardwareConfigurationWidget::showEvent(QShowEvent* event)
{
    if (m_countLabel)
        m_countLabel->setNum(gisUseSimulateCamera ? 0 : numCamera);
    QWidget::showEvent(event);
}

void HardwareConfigurationWidget::slotConfirm()
{
    hide();
    m_settings.show();
}

#include "settings/screens/widgetchangecamera.h"

#include "cameras/discovery/serialnumbers.h"
#include "core/globals.h"
#include "core/texts.h"
#include "settings/pages/pagelayout.h"
#include "settings/qfont_pix.h"
#include "settings/settingshost.h"
#include "settings/touchcombo.h"
#include "settings/wizardparawidget.h"
#include "uikit/controls/colorbutton.h"
#include "uikit/globalboxes.h"
#include "uikit/skin.h"

#include <QPainter>

#include <algorithm>
#include <optional>

namespace {

constexpr char fontFamily[] = "times";

QRect inRow(int row, int x, int width)
{
    return {x, 10 + row * byScreen(60, 35), width, byScreen(50, 30)};
}

std::optional<int> repeatedPosition()
{
    const auto end = gCamNO.begin() + numCamera;
    for (auto position = gCamNO.begin(); position != end; ++position) {
        if (std::find(position + 1, end, *position) != end)
            return *position;
    }
    return {};
}

} // namespace

WidgetChangeCamera::WidgetChangeCamera(SettingsHost& host, WizardParaWidget& settings, QWidget* parent)
    : QWidget(parent), m_host(host), m_settings(settings)
{
    setGeometry(centredOnScreen(byScreen(QSize(550, 560), QSize(400, 330))));
    for (int position = 0; position < numCamera; ++position)
        createPositionCombo(position);

    auto* confirm = new ColorButton(text(Text::Confirm), this);
    confirm->setGeometry(inRow(maxCameras, 30, width() - 61));
    connect(confirm, &ColorButton::clicked, this, &WidgetChangeCamera::SlotOK);
    connect(&settings, &WizardParaWidget::cameraOrderRequested, this, &QWidget::show);
    hide();
}

void WidgetChangeCamera::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), *gpPixmapBG);
    painter.setPen(Qt::yellow);
    for (int position = 0; position < numCamera; ++position) {
        const QString caption = text(Text::CameraSwitchesTo).arg(position + 1);
        const QRect area = byScreen(inRow(position, 30, 320), inRow(position, 30, 205));
        QFont font = QFont_Pix(fontFamily, byScreen(32, 20));
        while (QFontMetrics(font).horizontalAdvance(caption) > area.width())
            font.setPixelSize(font.pixelSize() - 1);
        painter.setFont(font);
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, caption);
    }
}

void WidgetChangeCamera::createPositionCombo(int position)
{
    QStringList numbers;
    for (int number = 1; number <= numCamera; ++number)
        numbers << text(Text::OrdinalNumber).arg(number);
    ComboBox* combo = createTouchCombo(numbers, QFont_Pix(fontFamily, byScreen(32, 16)), this);
    combo->setGeometry(byScreen(inRow(position, 360, 160), inRow(position, 245, 124)));
    combo->setCurrentIndex(position);
    SetCameraNO(position, position);
    connect(combo, qOverload<int>(&ComboBox::currentIndexChanged), this,
            [this, position](int index) { SetCameraNO(position, index); });
}

void WidgetChangeCamera::SetCameraNO(int position, int index)
{
    gCamNO[position] = index;
}

void WidgetChangeCamera::SlotOK()
{
    if (const std::optional<int> repeated = repeatedPosition()) {
        warn(text(Text::ValueRepeated).arg(*repeated + 1));
        return;
    }
    hide();
    SaveSN(SerialNumbers::Store, camerasOf(m_host), m_host.operationLog());
    m_settings.SlotShutDown();
}

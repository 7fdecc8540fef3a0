/*
 * Paints the parts of the settings screen that are not controls. In simple display, dark plates go
 * behind the shown areas; otherwise the background and the title band are drawn. The inscriptions
 * come last in both cases, so that neither plates nor background cover them. SettingsPages
 * supplies the areas and the inscriptions, and nothing is kept between two calls.
 */
#include "settings/pages/pagepainter.h"

#include "core/globals.h"
#include "core/texts.h"
#include "settings/pages/settingspages.h"
#include "settings/qfont_pix.h"
#include "uikit/fittedtext.h"
#include "uikit/screenfit.h"
#include "uikit/skin.h"

#include <QPainter>

namespace {

constexpr char programVersion[] = "17.1.3.2";
constexpr Qt::Alignment leftAligned = Qt::AlignLeft | Qt::AlignVCenter;

void write(QPainter& painter, const QRect& area, const QString& text, const QColor& colour, int pixelSize,
           Qt::Alignment alignment = leftAligned)
{
    painter.setPen(colour);
    drawFittedText(painter, area, alignment, text, pixelSize);
}

void paintHeading(QPainter& painter, const Control& heading, const QRect& area, int camera)
{
    const bool ofCamera = heading.role == Role::CameraHeading;
    // The camera index counts from 0 but is shown from 1, so index 0 fills the heading's
    // placeholder with 1.
    write(painter, area, ofCamera ? heading.text.arg(camera + 1) : heading.text, Qt::cyan, fitted(30, 18));
    // The camera's heading shares its row with buttons, which the line keeps clear of.
    const int lineTop = area.bottom() + (ofCamera ? 4 : 0);
    painter.drawPixmap(QRect(area.x(), lineTop, acrossSettingsScreen(855, 310), 5), *gpPixmapLine);
}

void paintInscription(QPainter& painter, const Control& control, const QRect& area, int camera)
{
    if (control.kind == Kind::Heading)
        paintHeading(painter, control, area, camera);
    else if (control.kind == Kind::UnitNote)
        write(painter, area, control.text, Qt::green, fitted(25, 12));
    else
        write(painter, area, control.text, Qt::yellow,
              control.place.rows == Rows::Password ? fitted(25, 12) : fitted(28, 14));
}

Text titleOf(Page page)
{
    switch (page) {
    case Page::Camera: return Text::CameraParametersTitle;
    case Page::Io: return Text::InputOutputTitle;
    case Page::Advanced: return Text::AdvancedParametersTitle;
    case Page::Record: return Text::OperationRecord;
    // Serves the System page, and also Page::Every, which has no title of its own.
    default: return Text::SystemParameters;
    }
}

void paintTitleBand(QPainter& painter, Page page, const QString& serialText)
{
    const QRect band(0, 0, settingsScreenSize().width(), downSettingsScreen(50, 30));
    painter.drawPixmap(band, *gpPixmapTitle);

    painter.setPen(Qt::yellow);
    painter.setFont(QFont_Pix("times", 14));
    // Keeps the serial text to the left third, clear of the centred title: a band 1800 wide loses
    // 1200 on the right and 5 on the left, which leaves 595.
    painter.drawText(band.adjusted(5, 0, -band.width() * 2 / 3, 0), leftAligned, serialText);

    write(painter, band, text(titleOf(page)), Qt::cyan, fitted(30, 20), Qt::AlignCenter);
    const QString version = QStringLiteral("%1%2").arg(gisCut ? "Q" : "V", programVersion);
    write(painter, band.adjusted(band.width() - acrossSettingsScreen(235, 170), 0, 0, 0), version, Qt::yellow,
          fitted(32, 20));
}

// Yellow letters can't be read on bright steel.
void paintPlates(QPainter& painter, const SettingsPages& pages)
{
    // A region merges overlapping rectangles into separate ones. Filling the areas one by one
    // would shade an overlap twice and make it darker, since the colour is translucent.
    QRegion plates;
    for (const QRect& area : pages.shownAreas())
        plates += area.marginsAdded(QMargins(1, 1, 1, 1) * fitted(6, 4));
    QColor shade(skin::field);
    shade.setAlpha(190);
    for (const QRect& plate : plates)
        painter.fillRect(plate, shade);
}

} // namespace

void paintSettingsScreen(QPainter& painter, const SettingsPages& pages, int camera, const QString& serialText)
{
    if (pages.isSimpleDisplay()) {
        paintPlates(painter, pages);
    } else {
        painter.drawPixmap(QRect({}, settingsScreenSize()), *gpPixmapBG);
        paintTitleBand(painter, pages.page(), serialText);
    }
    pages.forEachInscription(
        [&](const Control& control, const QRect& area) { paintInscription(painter, control, area, camera); });
}

/*
 * Paints one help page of 1920 by 1080: the title on top, the screenshot with its framed places,
 * the legend beside it and the note below. The badges on the screenshot and in the legend are
 * counted separately, both in the order of callOuts, which keeps them in step. Legend and note go
 * through write, which ends the program rather than let a text run out of its area.
 */
#include "helppages/helppage.h"

#include "core/fonts.h"
#include "core/texts.h"
#include "uikit/skin.h"

#include <QPainter>
#include <QTextDocument>

namespace {

constexpr QSize pageSize(1920, 1080);
constexpr QRect titleArea(700, 0, 1200, 80); // Beside the viewer's buttons.
constexpr QRect screenshotArea(28, 104, 1344, 756);
constexpr QRect legendArea(1396, 100, 512, 965);
constexpr QRect noteArea(28, 890, 1344, 170);
constexpr int letterSize = 36;
constexpr int badgeRadius = 23;
constexpr QRgb amber = 0xffffb020;

QString inCurrentLanguage(const Phrase& phrase)
{
    return gLan == Language::SimplifiedChinese ? phrase.chinese : phrase.english;
}

// Returns the height that it took.
int write(QPainter& painter, const QRect& area, const Phrase& phrase)
{
    // Escaping comes first: it turns the brackets around a caption into entities, which then
    // become font tags, while an ampersand in the text stays a plain character. The other way
    // round, the tags themselves would be escaped.
    const QString marked = inCurrentLanguage(phrase)
                               .toHtmlEscaped()
                               .replace("&lt;", QString("<font color=%1>").arg(QColor(amber).name()))
                               .replace("&gt;", "</font>");
    QTextDocument document;
    document.setDefaultFont(screenFont(letterSize));
    document.setDocumentMargin(0);
    // Both arguments go in at once, so a percent sign with a digit in the text is not taken for a
    // placeholder.
    document.setHtml(QString("<font color=%1>%2</font>").arg(QColor(skin::ink).name(), marked));
    document.setTextWidth(area.width());
    if (document.size().height() > area.height())
        qFatal("No room for \"%s\"", qUtf8Printable(inCurrentLanguage(phrase)));

    painter.translate(area.topLeft());
    document.drawContents(&painter);
    painter.translate(-area.topLeft());
    return qRound(document.size().height());
}

void drawBadge(QPainter& painter, QPoint centre, int number)
{
    painter.setPen(QPen(QColor(skin::field), 3));
    painter.setBrush(QColor(amber));
    painter.drawEllipse(centre, badgeRadius, badgeRadius);
    QFont font = screenFont(32);
    font.setBold(true);
    painter.setFont(font);
    const QPoint reach(badgeRadius, badgeRadius);
    painter.drawText(QRect(centre - reach, centre + reach), Qt::AlignCenter, QString::number(number));
}

void drawFrame(QPainter& painter, const QRect& frame)
{
    painter.setBrush(Qt::NoBrush);
    // The wide pen goes first and shows 2 pixels on either side of the amber one.
    for (const QPen& pen : {QPen(QColor(skin::field), 8), QPen(QColor(amber), 4)}) {
        painter.setPen(pen);
        painter.drawRoundedRect(frame, 6, 6);
    }
}

// Outside the frame, so that it hides nothing in it.
QPoint badgePlaceFor(const QRect& frame, Qt::Edge edge)
{
    if (edge == Qt::TopEdge)
        return {frame.center().x(), frame.top() - badgeRadius};
    // Level with the middle of a low frame, but no more than 46 below the top of a tall one: with
    // the top at 200, a height of 40 gives 219 and a height of 300 gives 246. Any edge but top and
    // right counts as left.
    return {edge == Qt::RightEdge ? frame.right() + badgeRadius : frame.left() - badgeRadius,
            std::min(frame.center().y(), frame.top() + 2 * badgeRadius)};
}

void drawScreenshot(QPainter& painter, const QImage& screenshot, const std::vector<CallOut>& callOuts)
{
    painter.fillRect(screenshotArea.adjusted(-2, -2, 2, 2), QColor(skin::outline));
    painter.drawImage(screenshotArea.topLeft(),
                      screenshot.scaled(screenshotArea.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

    // One scale serves both directions, so the frames fit only a screenshot with the 16:9
    // proportions of screenshotArea. At 1920 by 1080 it is 0.7, and the point (1000, 500) lands on
    // (728, 454).
    const double scale = 1.0 * screenshotArea.width() / screenshot.width();
    const QTransform onPage(scale, 0, 0, scale, screenshotArea.x(), screenshotArea.y());
    const auto frameOf = [&](const CallOut& callOut) { return onPage.mapRect(callOut.area).adjusted(-6, -2, 6, 2); };
    for (const CallOut& callOut : callOuts)
        drawFrame(painter, frameOf(callOut));
    int number = 0;
    // A loop of its own, so that no later frame is drawn across a badge.
    for (const CallOut& callOut : callOuts)
        drawBadge(painter, badgePlaceFor(frameOf(callOut), callOut.numberAt), ++number);
}

void drawLegend(QPainter& painter, const std::vector<CallOut>& callOuts)
{
    constexpr int gap = 26;
    QRect rest = legendArea.adjusted(2 * badgeRadius + 14, 0, 0, 0);
    int number = 0;
    for (const CallOut& callOut : callOuts) {
        drawBadge(painter, {legendArea.left() + badgeRadius, rest.top() + badgeRadius - 3}, ++number);
        // Only the top moves, so the room shrinks with each entry, and write notices when the
        // legend as a whole is too long.
        rest.setTop(rest.top() + write(painter, rest, callOut.phrase) + gap);
    }
}

void drawNote(QPainter& painter, const Phrase& note)
{
    painter.fillRect(noteArea, QColor(skin::control));
    painter.fillRect(QRect(noteArea.topLeft(), QSize(8, noteArea.height())), QColor(skin::accent));
    write(painter, noteArea.adjusted(32, 16, -20, -10), note);
}

} // namespace

QImage HelpPage::picture(int number) const
{
    QImage page(pageSize, QImage::Format_RGB32);
    page.fill(skin::window);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(QColor(skin::ink));
    painter.setFont(screenFont(48));
    painter.drawText(titleArea, Qt::AlignVCenter, QString("%1.  %2").arg(number).arg(inCurrentLanguage(title)));
    drawScreenshot(painter, screenshot, callOuts);
    drawLegend(painter, callOuts);
    drawNote(painter, note);
    return page;
}

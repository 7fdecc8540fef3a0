#include "uikit/fittedtext.h"

#include "core/fonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace {

// The text table pads its line breaks with blanks, which would push a line off centre.
QString tidyLines(const QString& text)
{
    if (!text.contains('\n'))
        return text;
    QStringList lines = text.split('\n');
    for (QString& line : lines)
        line = line.trimmed();
    return lines.join('\n').trimmed();
}

bool fits(const QString& text, const QSize& area, int pixelSize, int flags)
{
    const QRect needed = QFontMetrics(screenFont(pixelSize)).boundingRect(QRect({}, area), flags, text);
    return needed.width() <= area.width() && needed.height() <= area.height();
}

} // namespace

int largestFittingSize(const QString& text, const QSize& area, int pixelSize, int smallest)
{
    const QString shown = tidyLines(text);
    const QString flowing = shown.simplified();
    for (int size = pixelSize; size > smallest; --size) {
        if (fits(shown, area, size, 0) || fits(flowing, area, size, Qt::TextWordWrap))
            return size;
    }
    return std::min(pixelSize, smallest);
}

void drawFittedText(QPainter& painter, const QRect& area, Qt::Alignment alignment, const QString& text, int pixelSize,
                    int smallest)
{
    const int size = largestFittingSize(text, area.size(), pixelSize, smallest > 0 ? smallest : pixelSize);
    QString shown = tidyLines(text);
    int flags = static_cast<int>(alignment);
    // The text's own lines read best; they give way only when one of them is too wide.
    if (QFontMetrics(screenFont(size)).boundingRect(QRect({}, area.size()), flags, shown).width() > area.width()) {
        shown = shown.simplified();
        flags |= Qt::TextWordWrap;
    }
    painter.setFont(screenFont(size));
    painter.drawText(area, flags, shown);
}

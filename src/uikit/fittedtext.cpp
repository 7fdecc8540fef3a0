#include "uikit/fittedtext.h"

#include "core/fonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

namespace {

constexpr int smallestPixelSize = 7;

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

int largestFit(const QString& text, const QSize& area, int pixelSize, int flags)
{
    for (; pixelSize > smallestPixelSize; --pixelSize) {
        const QRect needed = QFontMetrics(screenFont(pixelSize)).boundingRect(QRect({}, area), flags, text);
        if (needed.width() <= area.width() && needed.height() <= area.height())
            break;
    }
    return pixelSize;
}

} // namespace

int fittingPixelSize(const QString& text, const QSize& area, int pixelSize)
{
    return largestFit(text, area, pixelSize, 0);
}

void drawFittedText(QPainter& painter, const QRect& area, Qt::Alignment alignment, const QString& text, int pixelSize)
{
    QString shown = tidyLines(text);
    int size = fittingPixelSize(shown, area.size(), pixelSize);
    int flags = static_cast<int>(alignment);

    // The text's own lines read best, so they are given up only for a clearly larger size.
    const int worthWrapping = size + size / 5 + 1;
    if (worthWrapping <= pixelSize) {
        const QString flowing = shown.simplified();
        const int wrappedSize = largestFit(flowing, area.size(), pixelSize, Qt::TextWordWrap);
        if (wrappedSize >= worthWrapping) {
            shown = flowing;
            size = wrappedSize;
            flags |= Qt::TextWordWrap;
        }
    }
    painter.setFont(screenFont(size));
    painter.drawText(area, flags, shown);
}

/*
 * Loads the skin pictures into pixmaps behind global pointers, and installs the touch style with
 * its palette. loadSkin() needs the application object, and must run before a picture is
 * dereferenced. A second call assigns new content to the same pixmaps, so the pointers stay valid
 * until the application object is destroyed. drawRoundedPicture() stretches a picture while
 * keeping its corners.
 */
#include "uikit/skin.h"

#include "uikit/touchstyle.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <qdrawutil.h>

#include <algorithm>
#include <utility>

QPixmap* gpPixmapBG = nullptr;
QPixmap* gpPixmapTitle = nullptr;
QPixmap* gpPixmapLine = nullptr;
QPixmap* gpPixmapEdit = nullptr;
QPixmap* gpPixmapSlideru = nullptr;
QPixmap* gpPixmapSliderd = nullptr;
QPixmap* gpPixmapSlidert = nullptr;
std::array<QPixmap*, 2> gpPixmapButton{};
std::array<QPixmap*, 2> gpPixmapOUT{};
std::array<QPixmap*, 7> gpPixmapMove{};

namespace {

constexpr int cornerSize = 10;

const std::pair<const char*, QPixmap**> skinFiles[] = {
    {"background", &gpPixmapBG},     {"title", &gpPixmapTitle},          {"line", &gpPixmapLine},
    {"edit", &gpPixmapEdit},         {"slideru", &gpPixmapSlideru},      {"sliderd", &gpPixmapSliderd},
    {"slidert", &gpPixmapSlidert},   {"buttonu", &gpPixmapButton[0]},    {"buttond", &gpPixmapButton[1]},
    {"OUT1", &gpPixmapOUT[0]},       {"OUT0", &gpPixmapOUT[1]},          {"Origin", &gpPixmapMove[0]},
    {"MoveUp", &gpPixmapMove[1]},    {"MoveDown", &gpPixmapMove[2]},     {"MoveLeft", &gpPixmapMove[3]},
    {"MoveRight", &gpPixmapMove[4]}, {"EnlargeScale", &gpPixmapMove[5]}, {"ReductionScale", &gpPixmapMove[6]},
};

// A pixmap can exist only while the application object does.
void destroyPictures()
{
    for (const auto& [name, picture] : skinFiles)
        delete std::exchange(*picture, nullptr);
}

void createPictures()
{
    // gpPixmapBG stands for the whole set, which is created and deleted together. Leaving here
    // also keeps the clean-up routine from being registered twice.
    if (gpPixmapBG)
        return;
    for (const auto& [name, picture] : skinFiles)
        *picture = new QPixmap;
    qAddPostRoutine(destroyPictures);
}

} // namespace

const QPixmap& movePicture(MovePicture which)
{
    return *gpPixmapMove.at(static_cast<std::size_t>(which));
}

void loadSkin()
{
    createPictures();
    for (const auto& [name, picture] : skinFiles)
        **picture = QPixmap(QStringLiteral("./images/%1.png").arg(name));

    auto* style = new TouchStyle;
    // The application takes ownership of the style.
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
}

void drawRoundedPicture(QPainter& painter, const QRect& target, const QPixmap& picture)
{
    if (target.isEmpty() || picture.isNull())
        return;
    // At most half of the picture, so that opposite corners do not overlap: a picture 12 high has
    // corners of 6.
    const int source = std::min({cornerSize, picture.width() / 2, picture.height() / 2});
    // A target 8 high gets corners of 4 from a source corner of 10. Smoothing is switched on only
    // when the corners shrink like this.
    const int drawn = std::min({source, target.width() / 2, target.height() / 2});
    painter.setRenderHint(QPainter::SmoothPixmapTransform, drawn < source);
    qDrawBorderPixmap(&painter, target, QMargins() + drawn, picture, picture.rect(), QMargins() + source);
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// The look of the screens: the skin pictures, and the colours and style of Qt's own widgets.
#pragma once

#include <QColor>
#include <QPixmap>

#include <array>

class QPainter;

// Set by loadSkin(). A picture whose file is missing is empty.
extern QPixmap* gpPixmapBG;
extern QPixmap* gpPixmapTitle;
extern QPixmap* gpPixmapLine;
extern QPixmap* gpPixmapEdit;
extern QPixmap* gpPixmapSlideru;               // The filled part of a slider.
extern QPixmap* gpPixmapSliderd;               // Its track.
extern QPixmap* gpPixmapSlidert;               // Its thumb.
extern std::array<QPixmap*, 2> gpPixmapButton; // Released, pressed.
extern std::array<QPixmap*, 2> gpPixmapOUT;    // By IO state: dark, lit.
extern std::array<QPixmap*, 7> gpPixmapMove;   // By MovePicture.

enum class MovePicture { Origin, Up, Down, Left, Right, Enlarge, Reduce };

const QPixmap& movePicture(MovePicture which);

// Reads the pictures from ./images/, and gives the application its dark palette and touch style.
void loadSkin();

// Stretches a picture with rounded corners so that the corners keep their shape.
void drawRoundedPicture(QPainter& painter, const QRect& target, const QPixmap& picture);

// Colours a label's or a check box's text.
void setTextColour(QWidget* widget, const QColor& colour);

// For what a screen paints itself, such as a chart.
namespace skin {

constexpr QRgb window = 0xff161d26;
constexpr QRgb field = 0xff0e141b;
constexpr QRgb alternateRow = 0xff151d27;
constexpr QRgb control = 0xff2b3949;
constexpr QRgb outline = 0xff465a70;
constexpr QRgb accent = 0xff1f86d1;
constexpr QRgb ink = 0xfff2f6fa;
constexpr QRgb faintInk = 0xff8c9bab;

} // namespace skin

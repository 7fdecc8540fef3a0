// A font of a family other than that of the screens, sized in pixels.
#pragma once

#include <QFont>

class QFont_Pix : public QFont {
public:
    QFont_Pix(const QString& family, int pixelSize) : QFont(family) { setPixelSize(pixelSize); }
};

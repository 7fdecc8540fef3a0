/*
 * Leads both family names to one installed font through Qt's substitution table, and makes fonts
 * by pixel size.
 */
#include "core/fonts.h"

#include <QGuiApplication>

void installFonts()
{
    const QString installedFamily = "WenQuanYi Micro Hei";
    QFont::insertSubstitution(screenFontFamily, installedFamily);
    QFont::insertSubstitution(editorFontFamily, installedFamily);
    QGuiApplication::setFont(QFont(installedFamily));
}

QFont screenFont(int pixelSize)
{
    QFont font(screenFontFamily);
    // Pixels, unlike points, don't depend on the screen's resolution setting.
    font.setPixelSize(pixelSize);
    return font;
}

// The font of the address and date-time editors.
#pragma once

#include "core/fonts.h"
#include "core/globals.h"

inline QFont editorFont()
{
    QFont font(editorFontFamily);
    font.setPixelSize(byScreen(30, 17));
    return font;
}

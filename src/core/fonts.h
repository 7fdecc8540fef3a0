// The font of the screens.
#pragma once

#include <QFont>

constexpr char screenFontFamily[] = "wqy-microhei";
constexpr char editorFontFamily[] = "wenquanyi";

// Maps both family names to the installed WenQuanYi Micro Hei, and makes that the application's font.
void installFonts();

QFont screenFont(int pixelSize);

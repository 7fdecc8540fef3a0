/*
 * Loads the skin, then builds the global boxes and keypads for a screen size and language.
 */
#include "support/touchfixture.h"

#include "core/globals.h"
#include "uikit/skin.h"

TouchFixture::TouchFixture()
{
    loadSkin();
    useScreen(largeScreen);
}

void TouchFixture::useScreen(QSize size, Language language)
{
    gShowW = size.width();
    gShowH = size.height();
    gLan = language;
    boxes.emplace();
    boxes->createRest(state.access);
}

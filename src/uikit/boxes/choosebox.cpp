#include "uikit/boxes/choosebox.h"

#include "core/globals.h"
#include "core/texts.h"

ChooseBox* gpChooseBox = nullptr;

ChooseBox::ChooseBox(QWidget* parent) : FramedBox(parent)
{
    addAnswerButtons(::text(Text::Yes), ::text(Text::No), byScreen(220, 105));
}

void ChooseBox::paintEvent(QPaintEvent*)
{
    paintMessage({0, byScreen(15, 7), width(), height() / 2});
}

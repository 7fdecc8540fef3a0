// Mounts the USB stick, and keeps asking the operator for one while there is none.
#pragma once

#include "core/texts.h"
#include "core/usbstick.h"
#include "uikit/globalboxes.h"

// The folder of the stick's files; empty if the operator gives up.
[[nodiscard]] inline QString waitForStick()
{
    QString stick = FindAU();
    while (stick.isEmpty() && ask(text(Text::AskRetryUsbStick)))
        stick = FindAU();
    return stick;
}

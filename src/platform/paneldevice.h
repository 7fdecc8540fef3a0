// The device behind the screen's backlight and the front-panel lamps. The request number alone is the command.
#pragma once

namespace platform {

// The descriptor of "/dev/led", or -1.
int openPanelDevice();

// A plain file that stands in for the device gets each request as a line of hexadecimal digits.
void sendPanelRequest(int descriptor, unsigned request);

// Asks for access to the IO ports, where the processor has them. Nothing depends on the answer.
void requestPortAccess();

} // namespace platform

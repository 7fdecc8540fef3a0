// The panel computer itself: its screen, its lamps, and the end of the program. GUI thread only.
#pragma once

extern int gfLED; // The descriptor of the screen and lamp device; -1 without one.
extern bool gisRunWTD;

void LCDOnOff(bool on);
bool isScreenOff();

enum class Lamp { Running = 4, Heartbeat = 5, Ok = 6, Ng = 7 };

// Sets one bit of the lamp mask and sends the whole mask. Whether a set bit lights its lamp is up to the device.
void LEDOnOff(Lamp lamp, bool bit);

// Comes before every restart or exit that the operator asks for.
void StopWTD();
// Ends the program once the queued writes are done; the databases are left as they are.
[[noreturn]] void Exit(int status);

// The caller closes the databases first.
void rebootPanel();

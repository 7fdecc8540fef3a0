#include "core/panel.h"

#include "platform/paneldevice.h"
#include "platform/tools.h"
#include "platform/writequeue.h"

#include <QThread>

#include <bitset>
#include <cstdio>
#include <cstdlib>

int gfLED = -1;
bool gisRunWTD = false;

namespace {

constexpr unsigned screenOnRequest = 0x5A018B00;
constexpr unsigned screenOffRequest = 0x5A018A00;
constexpr unsigned lampRequest = 0x5A018000;

bool screenOff = false;
std::bitset<8> lampMask = 0xFF;

void send(unsigned request)
{
    if (gfLED > 0)
        platform::sendPanelRequest(gfLED, request);
}

} // namespace

void LCDOnOff(bool on)
{
    send(on ? screenOnRequest : screenOffRequest);
    screenOff = !on;
}

bool isScreenOff()
{
    return screenOff;
}

void LEDOnOff(Lamp lamp, bool bit)
{
    lampMask[static_cast<std::size_t>(lamp)] = bit;
    send(lampRequest | static_cast<unsigned>(lampMask.to_ulong()));
}

void StopWTD()
{
    gisRunWTD = false;
    QThread::sleep(1);
}

void Exit(int status)
{
    StopWTD();
    // The last counts and statistics may still be on their way to the disk.
    platform::finishWrites();
    // The camera and IO threads are still running, and would trip over the libraries' static destructors.
    std::fflush(nullptr);
    std::quick_exit(status);
}

void rebootPanel()
{
    platform::runTool("reboot");
}

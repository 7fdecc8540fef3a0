#include "cameras/gige/ensuredevicereach.h"

#include "cameras/devices/devicelists.h"
#include "cameras/gige/hostinterface.h"
#include "platform/tools.h"

#include <QHostAddress>

namespace {

namespace sdk = platform::sdk;

constexpr Ipv4 lastByte = 0xFF;
constexpr int highestHost = 254;

enum class Ping { Answered, Unanswered, NotRun };

QString dotted(Ipv4 address)
{
    return QHostAddress(address).toString();
}

Ipv4 GetMaskFromIp(const std::vector<HostInterface>& interfaces, const sdk::mvs::DeviceInfo& device)
{
    const auto host = std::find_if(interfaces.rbegin(), interfaces.rend(), [&](const HostInterface& candidate) {
        return candidate.address == device.hostAddress;
    });
    return host == interfaces.rend() ? device.subnetMask : host->mask;
}

// ping ends with 1 when nobody answers, and with more when it could not ask.
Ping IsFreeIp(Ipv4 address)
{
    const platform::ToolResult ping = platform::runTool("ping", {dotted(address), "-w", "1"});
    if (ping.output.contains("ttl"))
        return Ping::Answered;
    return ping.finished && ping.exitCode <= 1 ? Ping::Unanswered : Ping::NotRun;
}

// The camera's own number if that is possible, then those above it, then those below.
std::vector<int> hostNumbersFrom(int start)
{
    std::vector<int> numbers;
    for (int number = std::max(start, 1); number <= highestHost; ++number)
        numbers.push_back(number);
    for (int number = start - 1; number >= 1; --number)
        numbers.push_back(number);
    return numbers;
}

std::optional<Ipv4> bChooseNoUseIp(const sdk::mvs::DeviceInfo& device, Ipv4 mask)
{
    for (const int number : hostNumbersFrom(static_cast<int>(device.address & lastByte))) {
        const Ipv4 candidate = (device.hostAddress & ~lastByte) + number;
        if (!suitsCamera(candidate, device.hostAddress, mask))
            continue;
        const Ping ping = IsFreeIp(candidate);
        qDebug("nSetDeviceIp: %s, bFreeIp: %d\n", qPrintable(dotted(candidate)), ping == Ping::Unanswered);
        if (ping == Ping::Unanswered)
            return candidate;
        if (ping == Ping::NotRun)
            break;
    }
    return std::nullopt;
}

void DoForceIp(const sdk::mvs::DeviceInfo& device, Ipv4 address, Ipv4 mask)
{
    std::unique_ptr<sdk::mvs::Handle> handle;
    if (const sdk::Status status = sdk::mvs::createHandle(device, handle); status != sdk::ok) {
        qDebug("1 MV_CC_CreateHandle fail! nRet [%x]\n", status);
        return;
    }
    const Ipv4 gateway = (address & ~lastByte) + highestHost;
    if (const sdk::Status status = handle->forceIp(address, mask, gateway); status != sdk::ok)
        qDebug("1 MV_GIGE_ForceIpEx fail! nRet [%x]\n", status);
}

} // namespace

void EnsureDeviceReach()
{
    const std::vector<HostInterface> interfaces = GetNetInfo();
    for (const sdk::mvs::DeviceInfo& device : sdk::mvs::enumerateDevices(sdk::mvs::Transports::GigE)) {
        const Ipv4 mask = GetMaskFromIp(interfaces, device);
        if (!isSupportedMvsDevice(device) || (device.address & mask) == (device.hostAddress & mask))
            continue;
        if (const std::optional<Ipv4> address = bChooseNoUseIp(device, mask))
            DoForceIp(device, *address, mask);
    }
}

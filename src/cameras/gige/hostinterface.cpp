#include "cameras/gige/hostinterface.h"

#include "platform/host.h"

#include <QNetworkInterface>

#include <algorithm>

namespace {

constexpr std::size_t maxInterfaces = 64;

MacAddress macOf(const QNetworkInterface& card)
{
    MacAddress mac{};
    const QByteArray bytes = QByteArray::fromHex(card.hardwareAddress().toLatin1());
    if (bytes.size() == static_cast<int>(mac.size()))
        std::copy(bytes.begin(), bytes.end(), mac.begin());
    return mac;
}

} // namespace

std::vector<HostInterface> GetNetInfo()
{
    std::vector<HostInterface> interfaces;
    for (const QNetworkInterface& card : QNetworkInterface::allInterfaces()) {
        if (!platform::isInterfaceUsable(card.name()))
            continue;
        for (const QNetworkAddressEntry& entry : card.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol && interfaces.size() < maxInterfaces)
                interfaces.push_back(
                    {card.name(), macOf(card), entry.ip().toIPv4Address(), entry.netmask().toIPv4Address()});
        }
    }
    return interfaces;
}

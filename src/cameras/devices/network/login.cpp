#include "cameras/devices/network/login.h"

#include "core/credentials.h"

namespace network = platform::sdk::network;

std::unique_ptr<network::Session> logInToCamera(network::Library& library, const QString& address)
{
    constexpr int port = 8000;
    auto session = library.logIn({address, port, "admin", networkCameraPassword()});
    if (!session)
        qDebug("Login DVR failed ... LastError[%d]\n", network::lastError());
    return session;
}

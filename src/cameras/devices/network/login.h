// The login to a network camera, which is the same for finding it and for opening it.
#pragma once

#include "platform/sdk/network.h"

// Null if it failed, which is logged.
std::unique_ptr<platform::sdk::network::Session> logInToCamera(platform::sdk::network::Library& library,
                                                               const QString& address);

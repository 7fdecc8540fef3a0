// The add-on settings file. The network settings screen writes it; the link and the networking program read it.
#pragma once

namespace addonconfig {

constexpr char file[] = "ved_adi/config.json";

constexpr char networkingKey[] = "device_worknetfunc";
constexpr char videoKey[] = "device_workvideo";
constexpr char serverAddressKey[] = "serveraddr";
constexpr char serverPortKey[] = "serverport";

} // namespace addonconfig

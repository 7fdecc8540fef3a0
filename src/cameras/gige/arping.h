// Asks by ARP whether some host has an address.
#pragma once

#include "cameras/gige/hostinterface.h"

enum class ArpProbe {
    NotStarted = -1, // There is no raw socket to be had.
    InUse = 0,       // Also when sending or receiving failed.
    Free = 1,
};

// Blocks for up to a second.
[[nodiscard]] ArpProbe arpping(Ipv4 candidate, const HostInterface& host);

// What the layers over the closed camera libraries have in common. Each layer holds just the calls that the stations
// make, and every call may come from any thread. The implementation in folder/ serves cameras from folders; a binding
// to a real library takes the place of that library's one source file there.
#pragma once

namespace platform::sdk {

// The library's own code for what went wrong.
using Status = int;
constexpr Status ok = 0;

// The GenICam codes.
enum class PixelFormat : unsigned { Mono8 = 0x01080001, BayerRG8 = 0x01080009, Rgb8 = 0x02180014 };

template <typename T>
struct Range {
    T minimum{};
    T maximum{};

    T span() const { return maximum - minimum; }
};

} // namespace platform::sdk

#include "cameras/devices/network/yv12.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

struct Colour {
    int blue;
    int green;
    int red;
};

// What a chroma sample adds to the luma. The luma is whole, so rounding this down truncates the sum.
Colour offsetsOf(int redDifference, int blueDifference)
{
    const auto roundedDown = [](double value) { return static_cast<int>(std::floor(value)); };
    const int r = redDifference - 128;
    const int b = blueDifference - 128;
    return {roundedDown(1.732446 * b), roundedDown(-0.698001 * b - 0.703125 * r), roundedDown(1.370705 * r)};
}

template <typename Writer>
bool convert(const unsigned char* source, unsigned char* target, int width, int height, bool bottomUp, Writer write)
{
    if (!source || !target || width < 2 || height < 1)
        return false;
    const std::size_t area = std::size_t(width) * height;
    for (int y = 0; y < height; ++y) {
        const unsigned char* luma = source + std::size_t(y) * width;
        const std::size_t chromaRow = std::size_t(y / 2) * (width / 2);
        const std::size_t targetRow = std::size_t(bottomUp ? height - 1 - y : y) * width;
        Colour offsets{};
        for (int x = 0; x < width; ++x) {
            if (x % 2 == 0)
                offsets = offsetsOf(source[area + chromaRow + x / 2], source[area * 5 / 4 + chromaRow + x / 2]);
            const auto level = [&](int offset) { return std::clamp(luma[x] + offset, 0, 255); };
            write(targetRow + x, Colour{level(offsets.blue), level(offsets.green), level(offsets.red)});
        }
    }
    return true;
}

} // namespace

bool YV12_to_Gray(const unsigned char* source, unsigned char* target, int width, int height, bool bottomUp)
{
    return convert(source, target, width, height, bottomUp, [target](std::size_t pixel, Colour colour) {
        target[pixel] = static_cast<unsigned char>(0.299 * colour.red + 0.587 * colour.green + 0.114 * colour.blue);
    });
}

bool YV12_to_RGB32(const unsigned char* source, unsigned char* target, int width, int height, bool bottomUp)
{
    return convert(source, target, width, height, bottomUp, [target](std::size_t pixel, Colour colour) {
        unsigned char* bytes = target + pixel * 4;
        bytes[0] = static_cast<unsigned char>(colour.blue);
        bytes[1] = static_cast<unsigned char>(colour.green);
        bytes[2] = static_cast<unsigned char>(colour.red);
        bytes[3] = 0;
    });
}

/*
 * Turns a mosaic with one colour sample per pixel into 4-byte pixels by averaging the neighbours
 * that carry the two missing colours. The whole frame and a single border row both go through
 * demosaicRow, so edges are treated alike: a neighbour that does not exist drops out of the mean.
 */
#include "inspection/pixels/miscfunc.h"

#include "core/globals.h"

namespace {

// The rounded mean of the neighbours that exist.
class Mean {
public:
    Mean(int width, int x) : m_width(width), m_x(x) {}

    Mean& at(const unsigned char* row, int dx = 0)
    {
        if (row && m_x + dx >= 0 && m_x + dx < m_width) {
            m_sum += row[m_x + dx];
            ++m_count;
        }
        return *this;
    }

    Mean& beside(const unsigned char* row) { return at(row, -1).at(row, 1); }
    // Adding half the count rounds to nearest: 3 and 4 give (7 + 1) / 2 = 4. Without any
    // neighbour, as beside a frame one pixel wide, it is 0.
    unsigned char value() const { return m_count == 0 ? 0 : (m_sum + m_count / 2) / m_count; }

private:
    int m_width;
    int m_x;
    int m_sum = 0;
    int m_count = 0;
};

// A row outside the frame is null.
struct MosaicRows {
    const unsigned char* above;
    const unsigned char* own;
    const unsigned char* below;
};

void demosaicRow(const MosaicRows& rows, unsigned char* pixels, int w, bool greenFirst, bool ownColourIsC0)
{
    const int ownColour = ownColourIsC0 ? 0 : 2;
    const int otherColour = 2 - ownColour;
    for (int x = 0; x < w; ++x, pixels += 4) {
        const bool green = (x % 2 == 0) == greenFirst;
        if (green) {
            pixels[ownColour] = Mean(w, x).beside(rows.own).value();
            pixels[1] = rows.own[x];
            pixels[otherColour] = Mean(w, x).at(rows.above).at(rows.below).value();
        } else {
            // On a coloured sample, green lies on the four sides and the other colour on the four
            // diagonals.
            pixels[ownColour] = rows.own[x];
            pixels[1] = Mean(w, x).beside(rows.own).at(rows.above).at(rows.below).value();
            pixels[otherColour] = Mean(w, x).beside(rows.above).beside(rows.below).value();
        }
        pixels[3] = 0;
    }
}

} // namespace

void Bayer2RGBA(const unsigned char* mosaic, unsigned char* pixels)
{
    const auto row = [mosaic](int y) { return y >= 0 && y < gImageH ? mosaic + ptrdiff_t{y} * gImageW : nullptr; };
    for (int y = 0; y < gImageH; ++y) {
        const bool even = y % 2 == 0;
        // One flag serves twice: even rows start with green and hold c0, odd rows do neither.
        demosaicRow({row(y - 1), row(y), row(y + 1)}, pixels + ptrdiff_t{4} * y * gImageW, gImageW, even, even);
    }
}

void BorderBayer2RGBA(const unsigned char* row, const unsigned char* neighbour, unsigned char* pixels, int w,
                      int greenFirst, int ownColourIsC0)
{
    // The neighbour may lie above or below, since demosaicRow uses both rows in the same way.
    demosaicRow({nullptr, row, neighbour}, pixels, w, greenFirst != 0, ownColourIsC0 != 0);
}

#pragma once

// Finds a taught piece of the mould again in a frame, and tells how to move the frame back onto the template.
// It compares edge directions, so neither the light nor something that covers a part of the model misleads it.
// Nothing here throws. A model does not change while it searches, so any threads may search at once.

#include <opencv2/core/mat.hpp>

#include <memory>

namespace vision {
class ShapeModel;
}

class FindShape {
public:
    // Teaches the model from `image`, the 8-bit grey piece of the template, and forgets the previous one.
    //  - The target may be turned by up to `rotationRange` degrees (0..180) either way.
    //  - (centreX, centreY) is where the piece's pixel (cols / 2, rows / 2) lies in the whole template.
    //  - Only the non-zero pixels of `mask` count. It has the piece's size; an empty one stands for all pixels.
    //  - `leastScore` (1..100) is the score below which the target counts as not found.
    // The unnamed arguments have no effect.
    void CreateShape(const cv::Mat& image, double, int, int rotationRange, int centreX, int centreY, bool, int,
                     cv::Mat mask, int leastScore, int);

    // False until a piece with enough structure to be placed has been taught. Where the piece is a view into the
    // template, it must also stand out in the template around it: nothing there within an everyday shift may look as
    // much like it, nor may it slide along its own edges.
    [[nodiscard]] bool IsValid() const { return m_model != nullptr; }

    // Searches `image`, an 8-bit grey piece of the frame, which is only read and may be a view into a larger one.
    // The target may have partly left it. With (left, top) as that piece's corner in the frame, shifting the frame by
    // (x - left, y - top) and then turning it about the model's centre by `angle` degrees (anticlockwise positive, as
    // for cv::getRotationMatrix2D) lays it on the template.
    // `score` (0..100) is the share of the model that was seen, and lower where little of it is seen and another place
    // fits about as well. Below the least score the result is false, and x, y and angle are 0. Any output may be null.
    // A place far from the taught one is taken only where it shows most of the model and nothing near fits.
    bool Find(cv::Mat& image, int, int* x, int* y, double* score, double* angle) const;

private:
    std::shared_ptr<const vision::ShapeModel> m_model;
    cv::Point m_centre;
    int m_leastScore = 0;
};

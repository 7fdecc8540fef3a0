#pragma once

// Scores how much a region looks like the best of its templates: is this the same part?
// The same part scores 80 or more through noise, other light and a few pixels of shift; another part or an empty
// cavity scores under 50. Teach it with Create, AddTemp for each template, and Train. Nothing here throws, and any
// threads may match at once.

#include <opencv2/core/mat.hpp>

#include <memory>

class SURF {
public:
    SURF();
    ~SURF();
    SURF(SURF&&) noexcept;
    SURF& operator=(SURF&&) noexcept;

    // Starts afresh for crops of this size. Only the non-zero pixels of `mask` are compared; an empty mask stands
    // for all pixels.
    void Create(int width, int height, const cv::Mat& mask);

    // Adds the 8-bit grey crop of a good frame. A picture of another size or type is ignored.
    // The unnamed arguments, here and below, have no effect.
    void AddTemp(const cv::Mat& image, int, int, int);
    void Train(int, int, int, int);

    // True once trained on at least one template, with a mask that leaves enough to compare.
    [[nodiscard]] bool IsValid() const;
    // True if created for a crop, or a mask, too small to be judged: the counted pixels must reach across at least
    // 20 pixels in either direction, or the shift that is forgiven could lay almost anything on them.
    [[nodiscard]] bool IsTooSmall() const;
    void Clear();

    // The similarity, 0..100; 0 for a crop of the wrong size or type and for an invalid model.
    // The crop is only read and may be a view. A score marks no pixels, so the second picture is left as it is.
    float Match(cv::Mat& crop, cv::Mat&) const;

private:
    struct Model;
    std::unique_ptr<Model> m_model;
};

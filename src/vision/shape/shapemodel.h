#pragma once

// A template's edges at several scales, and the search that goes through them from coarse to fine.

#include "vision/shape/coarsesearch.h"
#include "vision/shape/edges.h"
#include "vision/shape/fit.h"
#include "vision/shape/pyramid.h"

#include <functional>
#include <optional>
#include <vector>

namespace vision {

class ShapeModel {
public:
    // `counted` is 255 where the picture belongs to the model. `angleRange` is in radians either way.
    ShapeModel(const cv::Mat& picture, const cv::Mat& counted, double angleRange);

    cv::Size size() const { return m_size; }

    // False if the edges are too few, or all parallel, to fix a place, or if the model may turn and they cannot fix
    // its angle.
    bool canBePlaced() const;

    // Whether, taught with its centre at `home` in `surroundings`, the model finds nothing else there that its search
    // would weigh against that place: no look-alike nearby, and no direction along which its edges let it slide.
    bool standsOutIn(const cv::Mat& surroundings, cv::Point2d home) const;

    // The best place for the pixel (cols / 2, rows / 2) of the template, however poor.
    std::optional<Fit> find(const cv::Mat& picture, const Expectation& expectation) const;

private:
    enum class Sought {
        PlausiblePlace, // one more plausible than the farthest
        AnyPlace,
        ClearPlace, // one that shows most of the model: it stands out at the coarsest level
    };

    // The fits worth choosing from in the pyramid's picture, the best first.
    std::vector<Fit> candidates(Pyramid& pyramid, const Expectation& expectation, Sought sought) const;
    // The likeliest of them, made exact.
    std::optional<Fit> chosen(const std::vector<Fit>& fits, Pyramid& pyramid, const Expectation& expectation) const;

    // Searches the level with index `first` for centres within `centres` and follows its finds down. The best comes
    // first.
    std::vector<Fit> descend(Pyramid& pyramid, size_t first, const Expectation& expectation, const cv::Rect2d& centres,
                             double leastShare = 0, Probing probing = Probing::EachDirectionOnce,
                             Sharpness sharpness = Sharpness::Measured) const;

    // How like the template the frame is at a fit, by the coarse surface: cheap enough to weigh every fit.
    std::function<double(const Fit&)> coarseLikeness(Pyramid& pyramid) const;
    // A fit started there and refined on every level of edges.
    Fit drawnFrom(const Pose& start, Pyramid& pyramid) const;

    bool isSecondSearchWorthwhile(const std::vector<Fit>& fits, double searchedArea) const;
    Fit likeliest(const std::vector<Fit>& finalists, Pyramid& pyramid, const Expectation& expectation) const;

    cv::Size m_size;
    double m_angleRange;
    std::vector<EdgeLevel> m_levels;        // the coarsest first
    std::optional<Surface> m_surface;       // of every model that can be placed
    std::optional<Surface> m_coarseSurface; // and the same, a few hundred pixels large
    bool m_sharp = false;                   // it has plenty of edges at full size
};

} // namespace vision

#pragma once

// Calls the vision library the way the inspection engine does, for the tests and the measurements.

#include "scenes/photograph.h"
#include "scenes/scenes.h"
#include "vision/findshape.h"
#include "vision/graymatch.h"
#include "vision/surf.h"

#include <opencv2/imgproc.hpp>

#include <optional>
#include <string>
#include <vector>

namespace trials {

constexpr int alarmArea = 100;
constexpr int sensitivity = 25;

inline cv::Point centreOf(cv::Rect box)
{
    return box.tl() + cv::Point(box.size() / 2);
}

inline double within(cv::RNG& random, double limit)
{
    return random.uniform(-limit, limit);
}

// A shot with its own noise, and with shift, light and turn anywhere within these limits either way.
inline scenes::Shot anyShot(cv::RNG& random, double shift, double light, double turn = 0)
{
    scenes::Shot shot;
    shot.seed = random.uniform(2, 1'000'000);
    shot.shift = {within(random, shift), within(random, shift)};
    shot.light = 1 + within(random, light);
    shot.turn = within(random, turn);
    return shot;
}

inline cv::Rect anywhereIn(cv::RNG& random, cv::Rect area, cv::Size size)
{
    const cv::Size room = area.size() - size;
    return {area.tl() + cv::Point{random.uniform(0, room.width + 1), random.uniform(0, room.height + 1)}, size};
}

// The scene with something dark over a fifth of the box.
inline cv::Mat partlyCovered(cv::RNG& random, const cv::Mat& scene, cv::Rect box)
{
    cv::Mat covered = scene.clone();
    covered(anywhereIn(random, box, cv::Size2d(box.size()) * std::sqrt(0.2))) = 25;
    return covered;
}

// A place within the box for a part that covers that share of it.
inline cv::Rect partOver(cv::RNG& random, cv::Rect box, double share)
{
    const double aspect = random.uniform(0.6, 1.6);
    const int width = std::min(box.width, cvRound(std::sqrt(share * box.area() * aspect)));
    const int height = std::min(box.height, cvRound(share * box.area() / width));
    return anywhereIn(random, box, {width, height});
}

// The scene with a light moulded part stuck there: square or round, plain, mottled or ribbed.
inline cv::Mat withLightPart(cv::RNG& random, const cv::Mat& scene, cv::Rect part)
{
    cv::Mat surface;
    cv::Mat(random.uniform(200, 235) + random.uniform(0, 15) * scenes::clouds(part.size(), {60, 60}, random))
        .convertTo(surface, CV_8U);
    for (int rib = random.uniform(0, 4); rib > 0; --rib) {
        const cv::Point from(random.uniform(0, part.width), random.uniform(0, part.height));
        const cv::Point to(random.uniform(0, part.width), random.uniform(0, part.height));
        cv::line(surface, from, to, random.uniform(170, 255), random.uniform(2, 9), cv::LINE_AA);
    }
    cv::Mat shape(part.size(), CV_8U, cv::Scalar(255));
    if (random.uniform(0, 2)) {
        shape = 0;
        cv::ellipse(shape, cv::Point(part.size() / 2), part.size() / 2, 0, 0, 360, 255, cv::FILLED);
    }
    cv::Mat result = scene.clone();
    surface.copyTo(result(part), shape);
    return result;
}

// A frame of the mould with a light part stuck over 60 to 90 % of the guide that the engine uses when no position
// region is drawn, and a region that watches the part.
struct StuckPart {
    std::string what;
    cv::Mat taught; // the empty mould
    cv::Mat frame;
    cv::Rect part;
    cv::Rect watched;
    std::optional<cv::Rect> guide; // a position region, which every third frame has, somewhere
};

// The same frames in the same order, whoever asks.
class StuckParts {
public:
    explicit StuckParts(cv::Size size) : m_size(size) {}

    // Without pictures, a frame is passed over at little cost.
    StuckPart next(bool withPictures = true)
    {
        const int trial = m_trial++;
        const scenes::Kind kind = scenes::allKinds[trial % 4];
        const cv::Mat scene = withPictures ? scenes::scene(kind, m_size, 100 + trial) : cv::Mat::zeros(m_size, CV_8U);
        StuckPart stuck;
        stuck.what = name(kind) + std::string(" ") + std::to_string(trial);
        if (trial % 3 == 2) {
            const cv::Size guide(m_random.uniform(200, 560), m_random.uniform(150, 420));
            stuck.guide = anywhereIn(m_random, {{}, m_size}, guide);
        }
        const cv::Rect defaultGuide(m_size / 4, m_size * 3 / 4);
        stuck.part = partOver(m_random, defaultGuide, m_random.uniform(0.6, 0.9));
        const cv::Size watched(cvRound(stuck.part.width * m_random.uniform(0.2, 0.6)),
                               cvRound(stuck.part.height * m_random.uniform(0.2, 0.6)));
        stuck.watched = anywhereIn(m_random, stuck.part, watched) & cv::Rect({}, m_size);
        const scenes::Shot shot = anyShot(m_random, 3, 0.1);
        const cv::Mat stuckScene = withLightPart(m_random, scene, stuck.part);
        if (withPictures) {
            stuck.taught = scenes::photograph(scene);
            stuck.frame = scenes::photograph(stuckScene, shot);
        }
        return stuck;
    }

private:
    cv::Size m_size;
    cv::RNG m_random{14};
    int m_trial = 0;
};

// The scene with its sharp edges grown by two pixels in some places and eaten away by as much in others.
inline cv::Mat burred(cv::RNG& random, const cv::Mat& scene)
{
    const cv::Mat disc = cv::getStructuringElement(cv::MORPH_ELLIPSE, {5, 5});
    cv::Mat grown, eaten, result = scene.clone();
    cv::dilate(scene, grown, disc);
    cv::erode(scene, eaten, disc);
    const cv::Mat sharp = grown - eaten > 80, where = scenes::clouds(scene.size(), {6, 6}, random);
    grown.copyTo(result, sharp & (where > 0.5));
    eaten.copyTo(result, sharp & (where < -0.5));
    return result;
}

inline FindShape taughtShape(const cv::Mat& picture, cv::Rect box, int rotationRange = 0, const cv::Mat& mask = {},
                             int leastScore = 5)
{
    FindShape model;
    model.CreateShape(picture(box), 0.0, 0, rotationRange, centreOf(box).x, centreOf(box).y, false, 255, mask,
                      leastScore, 0);
    return model;
}

struct Correction {
    bool found = false;
    cv::Point shift;
    double angle = 0;
    double score = 0;

    // The shot must have turned about the model's centre.
    bool undoes(const scenes::Shot& shot) const
    {
        return found && cv::norm(cv::Point2d(shift) + shot.shift) <= 1 &&
               std::abs(std::remainder(angle + shot.turn, 360)) <= 0.2;
    }
};

inline Correction correction(const FindShape& model, const cv::Mat& frame, cv::Rect box, int margin = 8000)
{
    const cv::Point around(margin, margin);
    const cv::Rect searched = cv::Rect(box.tl() - around, box.br() + around) & cv::Rect({}, frame.size());
    cv::Mat piece = frame(searched);
    Correction result;
    result.found = model.Find(piece, 0, &result.shift.x, &result.shift.y, &result.score, &result.angle);
    result.shift -= searched.tl();
    return result;
}

inline GrayMatch taughtGreys(const std::vector<cv::Mat>& templates, const cv::Mat& mask = {},
                             int tolerated = sensitivity, int amplification = 0)
{
    GrayMatch model;
    model.Create(templates[0].cols, templates[0].rows, mask, 0);
    for (const cv::Mat& picture : templates)
        model.AddTemp(picture);
    model.Train(tolerated, amplification, 100, 150);
    return model;
}

inline cv::Mat differences(const GrayMatch& model, const cv::Mat& crop)
{
    cv::Mat marks = cv::Mat::zeros(crop.size(), CV_8U);
    model.Match(crop, marks);
    return marks;
}

inline int defectArea(const cv::Mat& marks)
{
    cv::Mat opened;
    cv::morphologyEx(marks, opened, cv::MORPH_OPEN, cv::getStructuringElement(cv::MORPH_ELLIPSE, {3, 3}));
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(opened, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_NONE);
    int area = 0;
    for (const std::vector<cv::Point>& contour : contours)
        area += static_cast<int>(cv::contourArea(contour));
    return area;
}

inline SURF taughtLooks(const std::vector<cv::Mat>& templates, const cv::Mat& mask = {})
{
    SURF model;
    model.Create(templates[0].cols, templates[0].rows, mask);
    for (const cv::Mat& picture : templates)
        model.AddTemp(picture, 1, 50, 60);
    model.Train(0, 0, 0, 0);
    return model;
}

inline float similarity(const SURF& model, cv::Mat crop)
{
    cv::Mat unused;
    return model.Match(crop, unused);
}

} // namespace trials

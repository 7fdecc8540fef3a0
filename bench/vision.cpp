// The vision library's hit rates and speed, beside the plain OpenCV recipe for the same job, on one thread.
// Any pictures named on the command line are measured in place of the made-up scenes.

#include "report.h"
#include "scenes/mould.h"
#include "scenes/scenes.h"
#include "vision/light.h"
#include "vision/trials.h"

#include <opencv2/imgcodecs.hpp>

using namespace trials;
using bench::atLeast;
using bench::atMost;
using scenes::photograph;

namespace {

// Pictures of one kind.
struct Subject {
    std::string name;
    std::vector<cv::Mat> pictures;

    const cv::Mat& any(cv::RNG& random) const { return pictures[random(pictures.size())]; }
};

// How often something was true of ours and of the baseline.
class Tally {
public:
    // What is counted may be a success or a failure, as the caller likes. The target passed to
    // print() has to fit: at least 99 % for right places, at most 1 % for false alarms.
    void count(bool ours, bool baseline)
    {
        m_ours += ours;
        m_baseline += baseline;
        ++m_trials;
    }

    void print(const std::string& what, bench::Target target = {}) const
    {
        bench::compared(what, 100.0 * m_ours / m_trials, 100.0 * m_baseline / m_trials, "%", target);
    }

private:
    int m_ours = 0;
    int m_baseline = 0;
    int m_trials = 0;
};

std::vector<Subject> madeUpSubjects()
{
    std::vector<Subject> subjects;
    for (const scenes::Kind kind : scenes::allKinds) {
        subjects.push_back({name(kind), {}});
        for (int seed = 20; seed < 26; ++seed)
            subjects.back().pictures.push_back(scenes::scene(kind, {1024, 768}, seed));
    }
    return subjects;
}

// Slides the piece over the picture and returns the top left corner of the place with the highest
// normalised correlation, which lies between -1 and 1. The piece must fit in the picture. A caller
// that needs only the place leaves the pointer null, which minMaxLoc accepts.
cv::Point bestCorrelation(const cv::Mat& picture, const cv::Mat& piece, double* correlation = nullptr)
{
    static cv::Mat correlations; // the baseline is spared a fresh buffer for each call
    cv::matchTemplate(picture, piece, correlations, cv::TM_CCOEFF_NORMED);
    cv::Point place;
    cv::minMaxLoc(correlations, nullptr, correlation, nullptr, &place);
    return place;
}

// The baseline for GrayMatch: marks with 255 each pixel that differs by more than the sensitivity,
// and leaves 0 elsewhere. It does not make up for changed light or small shifts.
cv::Mat plainDifferences(const cv::Mat& taught, const cv::Mat& crop)
{
    cv::Mat difference;
    cv::absdiff(taught, crop, difference);
    return difference > sensitivity;
}

// One trial of both methods on the same frame. The box lies in the middle three fifths, so that a
// shift of up to 50 pixels leaves it in the frame: at 1024 x 768 the box is 409 x 307 and keeps at
// least 204 pixels from the left edge and 153 from the top.
void tryPlacing(cv::RNG& random, const cv::Mat& scene, int rotationRange, bool covered, Tally& placed)
{
    const cv::Rect middle(scene.size() / 5, scene.size() * 3 / 5);
    const cv::Rect box = anywhereIn(random, middle, scene.size() * 2 / 5);
    const cv::Mat taught = photograph(scene);
    scenes::Shot shot = anyShot(random, 50, 0.2, rotationRange);
    // A turn goes round the centre of the box, so that it does not also carry the part away.
    shot.pivot = centreOf(box);
    const cv::Mat frame = photograph(covered ? partlyCovered(random, scene, box) : scene, shot);

    // The correction is the way back: taught at (300, 200) and found at (320, 190) gives (-20,
    // 10). The plain recipe looks for no turn, so it is bound to fail on clearly turned frames,
    // and it always claims a find.
    const Correction plain{true, box.tl() - bestCorrelation(frame, taught(box))};
    placed.count(correction(taughtShape(taught, box, rotationRange), frame, box).undoes(shot), plain.undoes(shot));
}

void measurePlacing(const std::vector<Subject>& subjects)
{
    bench::heading("FindShape: frames within 1 pixel and 0.2 degrees");
    const struct {
        const char* what;
        int rotationRange;
        bool covered;
    } cases[] = {
        {"shifted, light 20 % off", 0, false},
        {"and a fifth covered", 0, true},
        {"turned by up to 180 degrees", 180, false},
        {"and a fifth covered", 180, true},
    };
    cv::RNG random(1);
    for (const auto& [what, rotationRange, covered] : cases) {
        Tally placed;
        // The subjects take turns, so that their shares of the trials are as equal as possible.
        // One generator runs through all cases, so another number of trials in one changes the
        // draws of the next.
        for (size_t trial = 0; trial < 200; ++trial)
            tryPlacing(random, subjects[trial % subjects.size()].any(random), rotationRange, covered, placed);
        placed.print(what, atLeast(99));
    }
}

void measureSearchSpeed()
{
    bench::heading("FindShape: one search of the whole frame");
    const struct {
        cv::Size frame, model;
        int rotationRange;
        bench::Target target;
    } cases[] = {
        {{1600, 1200}, {400, 300}, 0, atLeast(15)}, {{1600, 1200}, {400, 300}, 180, atLeast(1)},
        {{1600, 1200}, {150, 150}, 0, atLeast(15)}, {{1600, 1200}, {150, 150}, 180, atLeast(1)},
        {{1600, 1200}, {64, 64}, 0, atLeast(15)},   {{1600, 1200}, {64, 64}, 180, atLeast(1)},
        {{2592, 1944}, {600, 500}, 0, {}},          {{2592, 1944}, {600, 500}, 180, {}},
    };
    cv::RNG random(2);
    for (const auto& trial : cases) {
        const cv::Mat scene = scenes::scene(scenes::Kind::Steel, trial.frame, 1);
        const cv::Mat taught = photograph(scene), frame = photograph(scene, anyShot(random, 40, 0.1));
        // The corner lies a quarter in from the left and the top, at (400, 300) in 1600 x 1200, so
        // that a shift of up to 40 pixels keeps the model in the frame.
        const cv::Rect box(trial.frame / 4, trial.model);
        const FindShape model = taughtShape(taught, box, trial.rotationRange);
        // A search that finds nothing must not be timed as a fast one. CV_Assert throws in release
        // builds too.
        CV_Assert(correction(model, frame, box).found);
        bench::speedUp(cv::format("%d x %d in %d x %d, up to %d degrees", box.width, box.height, frame.cols, frame.rows,
                                  trial.rotationRange),
                       bench::medianMilliseconds(21, [&] { correction(model, frame, box); }),
                       bench::baselineMilliseconds(5, [&] { bestCorrelation(frame, taught(box)); }), trial.target);
    }
}

// What a press hall does to a frame besides moving it, each on its own or all at once.
struct Hardships {
    // The cases list these values by position, so the order of the fields counts: {0, false,
    // false, true} means light falling off. turn and covered take effect in tryHardPlacing, before
    // the frame is finished, and the other three in withHardships.
    double turn = 0; // degrees either way
    bool blurred = false;
    bool compressed = false;
    bool fallingOff = false;
    bool covered = false;
};

// Spoils a finished frame. Blur and light come first and JPEG last, so that the compression works
// on the picture as already spoilt.
cv::Mat withHardships(cv::RNG& random, const cv::Mat& frame, const Hardships& hardships)
{
    // Without the clone, result would share the caller's pixels, and blurring in place would write
    // to them.
    cv::Mat result = frame.clone();
    if (hardships.blurred)
        cv::GaussianBlur(result, result, {}, 1.0);
    if (hardships.fallingOff) {
        // 30 % less light at one corner than at the opposite one.
        const double direction = random.uniform(0.0, CV_2PI);
        const cv::Point2d along(std::cos(direction), std::sin(direction));
        // The frame's extent along the direction. Dividing reach by it gives about -0.5 to 0.5
        // between opposite corners, whatever the direction, so the light goes from 0.85 + 0.15 =
        // 1.0 down to 0.85 - 0.15 = 0.7.
        const double span = std::abs(along.x) * result.cols + std::abs(along.y) * result.rows;
        cv::Mat_<float> light(result.size());
        light.forEach([&](float& value, const int* at) {
            const double reach = along.x * (at[1] - result.cols / 2.0) + along.y * (at[0] - result.rows / 2.0);
            value = static_cast<float>(0.85 - 0.3 * reach / span);
        });
        // The operands differ in type, so the output type has to be named. No factor is above 1,
        // so nothing is cut off at 255.
        cv::multiply(result, light, result, 1, CV_8U);
    }
    if (hardships.compressed) {
        std::vector<uchar> file;
        cv::imencode(".jpg", result, file, {cv::IMWRITE_JPEG_QUALITY, 80});
        result = cv::imdecode(file, cv::IMREAD_GRAYSCALE);
    }
    return result;
}

constexpr double slowSearch = 5; // milliseconds after which a search is timed again

// median() and slowest() need at least one time: for an empty list max_element returns the end,
// which must not be dereferenced.
struct Timing {
    std::vector<double> times;

    void add(double milliseconds) { times.push_back(milliseconds); }
    double median() const { return bench::percentile(times, 0.5); }
    double slowest() const { return *std::max_element(times.begin(), times.end()); }
};

// Places models of one size under the hardships in the subjects' pictures. Models on surfaces that are too plain are
// rightly invalid and are not counted.
void tryHardPlacing(cv::RNG& random, const cv::Mat& picture, cv::Size model, int rotationRange,
                    const Hardships& hardships, Tally& placed, Timing& timing)
{
    const cv::Rect middle(picture.size() / 5, picture.size() * 3 / 5);
    const cv::Rect box = anywhereIn(random, middle, model);
    const cv::Mat taught = photograph(picture);
    const FindShape shape = taughtShape(taught, box, rotationRange);
    if (!shape.IsValid())
        return;

    // The turn comes from the hardships, not from rotationRange: a model taught for 15 degrees
    // either way may be turned by 10 at most, which leaves the search a wider range than the frame
    // needs.
    scenes::Shot shot = anyShot(random, 30, 0.1, hardships.turn);
    shot.pivot = centreOf(box);
    // The cover is laid on the scene, so that it moves and turns with the part, while the taught
    // picture stays uncovered.
    const cv::Mat scene = hardships.covered ? partlyCovered(random, picture, box) : picture;
    const cv::Mat frame = withHardships(random, photograph(scene, shot), hardships);

    Correction ours;
    // The correction of the last repetition is kept for the tally. The least of repeated times
    // leaves out those in which the process was interrupted.
    timing.add(bench::leastMilliseconds(slowSearch, [&] { ours = correction(shape, frame, box); }));
    const Correction plain{true, box.tl() - bestCorrelation(frame, taught(box))};
    placed.count(ours.undoes(shot), plain.undoes(shot));
}

void measureHardPlacing(const std::vector<Subject>& subjects)
{
    bench::heading("FindShape: valid models within 1 pixel and 0.2 degrees");
    const struct {
        const char* what;
        cv::Size model;
        int rotationRange;
        Hardships hardships;
    } cases[] = {
        {"100 x 80, turned within 30 degrees", {100, 80}, 30, {30}},
        {"200 x 160, all of the next five at once", {200, 160}, 15, {10, true, true, true, true}},
        {"200 x 160, turned by up to 10 of 15 degrees", {200, 160}, 15, {10}},
        {"200 x 160, out of focus by 1 pixel", {200, 160}, 15, {0, true}},
        {"200 x 160, JPEG of quality 80", {200, 160}, 15, {0, false, true}},
        {"200 x 160, light falling off by 30 %", {200, 160}, 15, {0, false, false, true}},
        {"200 x 160, a fifth covered", {200, 160}, 15, {0, false, false, false, true}},
        {"64 x 64, shifted", {64, 64}, 0, {}},
        {"96 x 96, shifted", {96, 96}, 0, {}},
    };
    cv::RNG random(6);
    Timing slowest;
    for (const auto& [what, model, rotationRange, hardships] : cases) {
        Tally placed;
        Timing timing;
        for (size_t trial = 0; trial < 400; ++trial)
            tryHardPlacing(random, subjects[trial % subjects.size()].any(random), model, rotationRange, hardships,
                           placed, timing);
        placed.print(what, atLeast(99.5));
        // Only the slowest time of each case goes in, so the slowest of these is that of all
        // searches.
        slowest.times.push_back(timing.slowest());
    }
    bench::figure("the slowest of these searches", slowest.slowest(), "ms");
}

// Many searches of one kind, for their slowest time beside the plain recipe's usual one.
void measureSlowestSearch(const std::vector<Subject>& subjects)
{
    bench::heading("FindShape: the slowest search, against a quarter of the plain one");
    const cv::Size frameSize(1600, 1200);
    cv::RNG random(7);
    const cv::Mat anyFrame = scenes::scene(scenes::Kind::Steel, frameSize, 3);
    const cv::Rect plainBox(frameSize / 4, cv::Size(400, 300));
    // One plain time serves as the yardstick for all cases, taken with a piece of 400 x 300 even
    // where the model is smaller.
    const double plain = bench::baselineMilliseconds(5, [&] { bestCorrelation(anyFrame, anyFrame(plainBox)); });
    const struct {
        const char* what;
        cv::Size model;
        int rotationRange;
        bool covered;
    } cases[] = {
        {"400 x 300 in 1600 x 1200, anywhere within 180 degrees, a fifth covered", {400, 300}, 180, true},
        {"100 x 80 in 1600 x 1200, within 30 degrees", {100, 80}, 30, false},
        {"200 x 160 in 1600 x 1200, within 15 degrees, a fifth covered", {200, 160}, 15, true},
    };
    for (const auto& [what, model, rotationRange, covered] : cases) {
        Timing timing;
        for (int trial = 0; trial < 60; ++trial) {
            cv::Mat picture;
            cv::resize(subjects[trial % subjects.size()].any(random), picture, frameSize);
            const cv::Rect box = anywhereIn(random, {frameSize / 8, frameSize * 3 / 4}, model);
            const FindShape shape = taughtShape(photograph(picture), box, rotationRange);
            if (!shape.IsValid())
                continue;
            scenes::Shot shot = anyShot(random, 40, 0.1, rotationRange);
            shot.pivot = centreOf(box);
            const cv::Mat frame = photograph(covered ? partlyCovered(random, picture, box) : picture, shot);
            // Within a trial the least time counts, across trials the greatest: what remains is
            // the hardest search, not one that the system happened to interrupt.
            timing.add(bench::leastMilliseconds(slowSearch, [&] { correction(shape, frame, box); }));
        }
        std::printf("  %s\n", what);
        bench::slowDown("median", timing.median(), plain);
        bench::slowDown("slowest", timing.slowest(), plain, atMost(0.25));
    }
}

// A region of 220 × 220 pixels with a little of its surroundings, and a template of it.
struct Region {
    // A margin of 8 pixels on each side of 220 makes the scene 236 x 236. The trials shift it by
    // up to 3 pixels, and the margin lets the crop still show the scene rather than what lies
    // beyond its edge.
    static inline const cv::Rect box{8, 8, 220, 220};

    Region(cv::RNG& random, const cv::Mat& picture)
        : scene(picture(anywhereIn(random, {{}, picture.size()}, {236, 236})).clone()), taught(photograph(scene)(box))
    {
    }

    cv::Mat withScrap(cv::RNG& random, cv::Size size) const
    {
        cv::Mat spoilt = scene.clone();
        // The scrap is placed fully inside the box, so that all of it is in the crop. Both signs
        // are equally likely.
        scenes::addScrap(spoilt, anywhereIn(random, box, size), random(2) ? 60 : -60);
        return spoilt;
    }

    // Has to be declared before taught: members are initialised in the order of their declaration,
    // and taught is photographed from scene.
    cv::Mat scene;
    cv::Mat taught;
};

void measureComparing(const std::vector<Subject>& subjects)
{
    bench::heading("GrayMatch: ragged frames against one template");
    cv::RNG random(3);
    for (const Subject& subject : subjects) {
        Tally falseAlarms, burrAlarms, missedScraps, missedMarks;
        for (int trial = 0; trial < 300; ++trial) {
            const Region region(random, subject.any(random));
            const GrayMatch model = taughtGreys({region.taught});
            // Counts a mistake when the verdict equals the wrong one. On a good frame alarmIsWrong
            // is true, so an area above the limit counts; with a scrap it is false, so an area at
            // or below the limit counts. A mark found with 30 pixels against a limit of 5 gives
            // true == false, no mistake.
            const auto judge = [&](const cv::Mat& scene, int ragged, int area, bool alarmIsWrong, Tally& wrong) {
                scenes::Shot shot = anyShot(random, 1, 0.04);
                shot.ragged = ragged;
                const cv::Mat crop = photograph(scene, shot)(Region::box);
                wrong.count((defectArea(differences(model, crop)) > area) == alarmIsWrong,
                            (defectArea(plainDifferences(region.taught, crop)) > area) == alarmIsWrong);
            };
            judge(region.scene, 2, alarmArea, true, falseAlarms);
            judge(burred(random, region.scene), 0, alarmArea, true, burrAlarms);
            judge(region.withScrap(random, {24, 16}), 2, alarmArea, false, missedScraps);
            judge(region.withScrap(random, {6, 6}), 2, 5, false, missedMarks);
        }
        falseAlarms.print(subject.name + ": false alarms", atMost(1));
        burrAlarms.print(subject.name + ": false alarms, edges grown and eaten", atMost(1));
        missedScraps.print(subject.name + ": missed scraps of 24 x 16", atMost(1));
        missedMarks.print(subject.name + ": missed marks of 6 x 6, alarm area 5");
    }
}

void measureComparingSpeed(const Subject& subject)
{
    bench::heading("GrayMatch: one region of 220 x 220");
    cv::RNG random(4);
    const Region region(random, subject.any(random));
    std::vector<cv::Mat> frames(101);
    for (cv::Mat& frame : frames)
        frame = photograph(region.scene, anyShot(random, 1, 0.04))(Region::box);
    const cv::Mat good = frames.back(), spoilt = photograph(region.withScrap(random, {24, 16}))(Region::box);
    // The last frame became the good one above and leaves the list here, so that the model of 100
    // templates is not taught with the very crop it is timed on. The pixels live on in good, which
    // shares them.
    frames.pop_back();

    cv::Mat marks;
    const auto time = [&](const GrayMatch& model, const cv::Mat& crop) {
        return bench::medianMilliseconds(501, [&] { model.Match(crop, marks); });
    };
    const GrayMatch one = taughtGreys({region.taught});
    const double plain = bench::medianMilliseconds(501, [&] { plainDifferences(region.taught, good); });
    bench::speedUp("a good frame", time(one, good), plain);
    bench::speedUp("a frame with a scrap", time(one, spoilt), plain);
    // The models are built before the clock starts, so teaching 100 templates is not part of the
    // time. A hundred times the templates may cost a fifth more.
    bench::slowDown("100 templates against 1", time(taughtGreys(frames), good), time(one, good), atMost(1.2));

    scenes::Shot otherLight = anyShot(random, 1, 0);
    otherLight.light = 1.2;
    otherLight.falloff = {0.1, 0.1};
    const cv::Mat relit = photograph(region.scene, otherLight)(Region::box);
    bench::speedUp("a good frame, light 20 % off and falling off by 20 %", time(one, relit), plain);
}

// A region of 880 × 660 pixels, or as much of a smaller picture, in the light of a hall, which changes as a whole and
// falls off across the frame.
void measureChangingLight(const std::vector<Subject>& subjects)
{
    bench::heading("GrayMatch: 880 x 660, or the picture, in changing light");
    const cv::Size largest(880, 660), margin(16, 16);
    const struct {
        const char* what;
        double light, falloff;
    } goodCases[] = {
        {"light up to 4 % off", 0.04, 0},      {"light up to 10 % off", 0.10, 0},
        {"light up to 20 % off", 0.20, 0},     {"light falling off by 10 %", 0, 0.1},
        {"light falling off by 20 %", 0, 0.2}, {"light 20 % off and falling off by 20 %", 0.20, 0.2},
    };
    cv::RNG random(6);
    // The fall-off is split between the two axes, each with a random sign of its own: 0.2 becomes
    // 0.1 or -0.1 for each, so the light may fall off towards any of the four corners.
    const auto shotIn = [&](double light, double falloff) {
        scenes::Shot shot = anyShot(random, 1, light);
        shot.ragged = 2;
        const auto either = [&](double share) { return random(2) ? share / 2 : -share / 2; };
        shot.falloff = {either(falloff), either(falloff)};
        return shot;
    };

    for (const Subject& subject : subjects) {
        std::vector<Tally> falseAlarms(std::size(goodCases));
        Tally missedScraps, missedMarks;
        for (int trial = 0; trial < 100; ++trial) {
            const cv::Mat& picture = subject.any(random);
            // A picture of 1024 x 768 gives a room of 896 x 676 and a box of 880 x 660 at (8, 8).
            // One of 600 x 500 is used whole, with a box of 584 x 484.
            const cv::Size room(std::min(largest.width + margin.width, picture.cols),
                                std::min(largest.height + margin.height, picture.rows));
            const cv::Rect box(cv::Point(margin / 2), room - margin);
            const cv::Mat scene = picture(anywhereIn(random, {{}, picture.size()}, room)).clone();
            const cv::Mat taughtFrame = photograph(scene), taught = taughtFrame(box);
            const GrayMatch model = taughtGreys({taught});
            const cv::Mat all(taughtFrame.size(), CV_8U, cv::Scalar(255));
            const vision::LightProbe frameProbe(taughtFrame, cv::Mat::zeros(taughtFrame.size(), CV_8U), all);
            // As the engine does: the region's light bounded by the frame's.
            const auto judge = [&](const cv::Mat& seen, const scenes::Shot& shot, int area, bool alarmIsWrong,
                                   Tally& wrong) {
                const cv::Mat frame = photograph(seen, shot), crop = frame(box);
                // Made anew for each frame, as the light changes from shot to shot. The lambda
                // refers to the local frame, so frameLight must not outlive this call.
                vision::FrameLight frameLight(frameProbe, [&] { return frame; });
                cv::Mat marks = cv::Mat::zeros(crop.size(), CV_8U);
                model.Match(crop, marks, frameLight, box.tl());
                wrong.count((defectArea(marks) > area) == alarmIsWrong,
                            (defectArea(plainDifferences(taught, crop)) > area) == alarmIsWrong);
            };
            for (size_t i = 0; i < std::size(goodCases); ++i)
                judge(scene, shotIn(goodCases[i].light, goodCases[i].falloff), alarmArea, true, falseAlarms[i]);

            const auto spoilt = [&](cv::Size scrap) {
                cv::Mat result = scene.clone();
                scenes::addScrap(result, anywhereIn(random, box, scrap), random(2) ? 60 : -60);
                return result;
            };
            judge(spoilt({24, 16}), shotIn(0.2, 0.2), alarmArea, false, missedScraps);
            judge(spoilt({6, 6}), shotIn(0.2, 0.2), 5, false, missedMarks);
        }
        for (size_t i = 0; i < std::size(goodCases); ++i)
            falseAlarms[i].print(subject.name + ": false alarms, " + goodCases[i].what, atMost(1));
        missedScraps.print(subject.name + ": missed scraps of 24 x 16, in both", atMost(1));
        missedMarks.print(subject.name + ": missed marks of 6 x 6, area 5, in both");
    }
}

// Cuts 3 pixels from each side of the taught piece, so that it can slide by 3 pixels each way in
// the crop, over 7 x 7 places, and make up for the largest shift in the trials. A region of 220 x
// 220 is matched with 214 x 214 pixels.
double plainSimilarity(const cv::Mat& taught, const cv::Mat& crop)
{
    double correlation = 0;
    bestCorrelation(crop, taught(cv::Rect(3, 3, taught.cols - 6, taught.rows - 6)), &correlation);
    return 100 * correlation;
}

void measureSimilarity(const std::vector<Subject>& subjects)
{
    bench::heading("SURF: light 15 % off, shifted by up to 3 pixels");
    cv::RNG random(5);
    const auto judge = [&](const cv::Mat& taught, const cv::Mat& scene, cv::Rect box, bool same, Tally& right) {
        const cv::Mat crop = photograph(scene, anyShot(random, 3, 0.15))(box);
        // Scores from 50 up to 80 are wrong either way: 65 is too low for the same part and too
        // high for another.
        const auto isRight = [&](double score) { return same ? score >= 80 : score < 50; };
        right.count(isRight(similarity(taughtLooks({taught}), crop)), isRight(plainSimilarity(taught, crop)));
    };

    for (const Subject& subject : subjects) {
        Tally same;
        for (int trial = 0; trial < 100; ++trial) {
            const Region region(random, subject.any(random));
            judge(region.taught, region.scene, Region::box, true, same);
        }
        same.print(subject.name + ": the same scores 80 or more", atLeast(99));
    }

    Tally samePart, otherPart, emptyCavity;
    for (int seed = 0; seed < 100; ++seed) {
        // Seeds 0 to 99 stand against 100 to 199, so the two moulds never share one.
        const scenes::Mould mould({480, 360}, seed, {2, 1}), other({480, 360}, seed + 100, {2, 1});
        const cv::Rect cavity = mould.cavities()[seed % 2];
        const cv::Mat taught = photograph(mould.full())(cavity);
        judge(taught, mould.full(), cavity, true, samePart);
        judge(taught, other.full(), cavity, false, otherPart);
        judge(taught, mould.empty(), cavity, false, emptyCavity);
    }
    samePart.print("the same part scores 80 or more", atLeast(99));
    otherPart.print("another part, look-alikes too, scores under 50", atLeast(99));
    emptyCavity.print("the empty cavity scores under 50", atLeast(99));
}

// The engine judges no region that is too small, so ours is wrong only where a model would score one.
void measureSmallSimilarity(const std::vector<Subject>& subjects)
{
    bench::heading("SURF: small regions, flat or inverted crops");
    cv::RNG random(7);
    for (const cv::Size size : {cv::Size(2, 2), {3, 3}}) {
        Tally alike;
        for (int trial = 0; trial < 400; ++trial) {
            // A piece of the picture with its contrast stretched, so that neither crop is like it.
            const cv::Mat& picture = subjects[trial % subjects.size()].any(random);
            const cv::Mat piece = photograph(picture(anywhereIn(random, {{}, picture.size()}, size)).clone());
            cv::Mat taught;
            cv::normalize(piece, taught, 40, 220, cv::NORM_MINMAX);
            // Odd trials get the inverted piece, 40 becoming 215 and 220 becoming 35; even ones
            // get a flat crop of the mean grey. Neither is like the taught piece, so a score of 50
            // or more is a mistake.
            const cv::Mat crop = trial % 2 ? cv::Mat(255 - taught) : cv::Mat(size, CV_8U, cv::mean(taught));
            const SURF model = taughtLooks({taught});
            double correlation = 0;
            bestCorrelation(crop, taught, &correlation);
            alike.count(!model.IsTooSmall() && similarity(model, crop) >= 50, 100 * correlation >= 50);
        }
        alike.print(cv::format("%d x %d: scores 50 or more", size.width, size.height), atMost(0));
    }
}

} // namespace

int main(int argc, char** argv)
{
    // With 0, OpenCV runs its parallel loops in the calling thread, for ours and the baseline
    // alike.
    cv::setNumThreads(0);

    Subject photographs{"photographs", {}};
    for (int i = 1; i < argc; ++i) {
        // imread returns an empty picture when it fails, so a missing or unreadable file has 0
        // rows and ends in the message below.
        photographs.pictures.push_back(cv::imread(argv[i], cv::IMREAD_GRAYSCALE));
        if (std::min(photographs.pictures.back().rows, photographs.pictures.back().cols) < 300) {
            std::fprintf(stderr, "%s is not a picture of at least 300 x 300 pixels\n", argv[i]);
            return 1;
        }
    }
    const std::vector<Subject> subjects = argc > 1 ? std::vector{photographs} : madeUpSubjects();

    // Each measurement seeds its own generator, so leaving one out or moving it does not change
    // the draws of the others.
    measurePlacing(subjects);
    measureSearchSpeed();
    measureHardPlacing(subjects);
    measureSlowestSearch(subjects);
    measureComparing(subjects);
    measureComparingSpeed(subjects.front());
    measureChangingLight(subjects);
    measureSimilarity(subjects);
    measureSmallSimilarity(subjects);
}

// How long the machine waits for one camera's verdict, and the operator for a training.

#include "inspectionload.h"
#include "report.h"

#include "core/globals.h"
#include "inspection/cammerrecong.h"
#include "support/panelfixture.h"

#include <QGuiApplication>

namespace {

constexpr int runs = 41;

struct TaughtCamera {
    explicit TaughtCamera(const bench::InspectionLoad& load)
    {
        // Regions and template must both be in place before train() is called.
        station.liveStore.regions[mouldDetection] = load.regions();
        station.templates[mouldDetection][0] = load.taught;
        engine.train(mouldDetection);
    }

    // A time counts only if the verdict is right.
    double inspectionTime(const cv::Mat& frame, bool good)
    {
        // Taking turns with several copies keeps the frame out of the nearer caches, as a new one would be.
        std::vector<cv::Mat> copies(8);
        // clone() gives each copy pixels of its own. Plain assignment of a cv::Mat would share one
        // buffer, and the turns would have no effect.
        for (cv::Mat& copy : copies)
            copy = frame.clone();
        size_t turn = 0;
        return bench::medianMilliseconds(runs, [&] {
            // This shares the copy's buffer and moves no pixels, so the time is practically all
            // inspection. The warming run takes copy 0, the first timed run copy 1, and after copy
            // 7 it starts over.
            station.working = copies[turn++ % copies.size()];
            engine.inspect(mouldDetection);
            if (station.ok != good)
                qFatal("The engine's verdict is wrong");
        });
    }

    // Must stay declared before the engine, which is constructed from it; members are initialised
    // in order of declaration.
    StationData station{0, bench::InspectionLoad::imageSize};
    CammerRecong engine{station, nullptr, {}};
};

double plainTime(const bench::InspectionLoad& load, const cv::Mat& frame, bool good)
{
    return bench::baselineMilliseconds(5, [&] {
        if (load.passesPlainRecipe(frame) != good)
            qFatal("The plain recipe's verdict is wrong");
    });
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    RunningCore core;
    const bench::InspectionLoad load(1);
    TaughtCamera camera(load);

    bench::heading("One camera, position correction, 50 regions");
    for (const bool good : {true, false}) {
        // The frame with a scrap is the one that must be rejected, hence the negation. Both
        // recipes get the same frame and the same expected verdict.
        const cv::Mat frame = load.frame(!good);
        bench::speedUp(good ? "a good frame" : "a frame with a scrap", camera.inspectionTime(frame, good),
                       plainTime(load, frame, good), bench::atLeast(30));
    }
    cv::Mat brighter;
    // The type is kept and values saturate: 100 becomes 115, while 240 becomes 255 and not 276.
    load.frame(false).convertTo(brighter, -1, 1.15);
    bench::figure("a good frame in light 15 % brighter", camera.inspectionTime(brighter, true), "ms");
    bench::figure("training", bench::medianMilliseconds(5, [&] { camera.engine.train(mouldDetection); }), "ms");

    // Changed only after the figures above, which are for the setting as it was before. The camera
    // is trained again under the new range before it is timed.
    core.para[Word::RotationRange] = 5;
    camera.engine.train(mouldDetection);
    bench::figure("a good frame, also turned by 1 degree", camera.inspectionTime(load.frame(false, 1), true), "ms");
}

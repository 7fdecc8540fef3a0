// One camera with its engine, and everyone who listens to it. The screen has the image's size, so that view and image
// coordinates are the same.
#pragma once

#include "addonlink/param_roi.h"
#include "core/globals.h"
#include "inspection/cammerrecong.h"
#include "support/panelfixture.h"

// Plays the engine's listeners and keeps what they are told, so that a test can run an inspection
// and read the outcome from plain members. A test adds regions, hands teach a good picture and
// then calls passes with a frame to judge; result and ngRegions read the station's verdicts by
// region position. They work on one detection of the station that newStation built last.
struct EngineFixture : PanelFixture, ZoneThermometer, RegionReporter, TemperatureHistory {
    static constexpr int slot = 3;
    static constexpr int detection = mouldDetection;
    static inline const cv::Size imageSize{640, 480};

    EngineFixture()
    {
        gShowW = imageSize.width;
        gShowH = imageSize.height;
        para[Word::MotionCorrection] = motionCorrectionOff;
        para[Word::ShowAllParameters] = 1;
        newStation();
    }

    void newStation()
    {
        // The engine was built on the station, so it has to go before emplace destroys the old
        // one.
        engine.reset();
        station.emplace(slot, imageSize);
        engine.emplace(*station, this, InspectionListeners{&operationLog, this, this});
    }

    static ClustomRect box(cv::Rect area) { return ClustomRect({area.x, area.y, area.width, area.height}); }

    void add(RegionFunction function, const Region::Shape& shape, int p1 = 3, int p2 = 25, int p3 = 100)
    {
        Region region(shape, imageSize);
        region.function = function;
        region.p1 = p1;
        region.p2 = p2;
        region.p3 = p3;
        regions().push_back(region);
    }

    void teach(const cv::Mat& firstTemplate)
    {
        station->templates[detection][0] = firstTemplate;
        engine->train(detection);
    }

    bool passes(const cv::Mat& frame)
    {
        // Reports and log lines cover the latest frame alone, while history keeps growing from
        // call to call.
        reports.clear();
        operationLog.lines.clear();
        // Assigning a cv::Mat shares its pixels, so the station works on the caller's frame
        // itself.
        station->working = frame;
        engine->inspect(detection);
        engine->publish();
        return station->ok;
    }

    // A reference to one of these regions is lost when add makes the vector grow.
    std::vector<Region>& regions() { return station->liveStore.regions[detection]; }
    RegionResult& result(int position) { return station->results[detection][position]; }

    std::vector<int> ngRegions()
    {
        std::vector<int> positions;
        for (int position = 0; position < station->liveStore.regionCount(detection); ++position) {
            if (!result(position).ok)
                positions.push_back(position);
        }
        return positions;
    }

    std::optional<int> getZone_temperature(int, int, ZoneReading) override { return temperature; }
    bool keepsTemperatureHistory() const override { return withHistory; }
    void reportRegion(const param_roi& report) override { reports.push_back(report); }
    void record(int, int, const std::vector<TemperatureSample>& samples) override { history.push_back(samples); }

    // Declared before the engine, and so destroyed after it, because the engine is built on it.
    std::optional<StationData> station;
    std::optional<CammerRecong> engine;
    std::optional<int> temperature;
    bool withHistory = true;
    std::vector<param_roi> reports;
    std::vector<std::vector<TemperatureSample>> history;
};

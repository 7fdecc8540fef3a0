// The inspection engine of one camera: learns from the templates, lays a frame on them and judges its regions.
//
// Only publish() reaches beyond the station's data and its camera. Everything else may be called on a worker thread
// while the GUI thread waits, so that the cameras are inspected, or trained, side by side. Nothing throws.
#pragma once

#include "inspection/stationdata.h"
#include "inspection/temperatures.h"

#include <memory>

class OperationLog;
class RegionReporter;

// Who hears of an inspection. Any of them may be null.
struct InspectionListeners {
    OperationLog* operationLog = nullptr;
    RegionReporter* regionReporter = nullptr;
    TemperatureHistory* temperatureHistory = nullptr;
};

class CammerRecong {
public:
    // Trains every enabled detection, so the live store, the templates and the ignore masks are loaded first.
    // Without a thermometer every temperature reading fails.
    CammerRecong(StationData& station, ZoneThermometer* thermometer, const InspectionListeners& listeners);
    ~CammerRecong();
    Q_DISABLE_COPY_MOVE(CammerRecong)

    // Training: angle correction, position correction, and the regions with what they ignore.
    void CreateHomoShape(int detection);
    void CreateShape(int detection);
    void VarTrain(int detection);
    // All three.
    void train(int detection);

    // From the working frame to the verdict: HomoTransShape, ShapeMatch and Run. The results are in the station's
    // data; what the listeners are to hear waits for publish().
    void inspect(int detection);
    // Hands on, once, the last inspection's log lines, region reports and temperatures. GUI thread only.
    void publish();

    // The steps one by one. Working frame to corrected frame; always true.
    bool HomoTransShape(int detection);
    // Corrected frame to aligned frame.
    void ShapeMatch(int detection);
    // Judges every region on the aligned frame.
    void Run(int detection);

    // Previews a region of the edit store on the shown template: sets its value, the NG image and hasTestResult.
    // The caller repaints.
    void RunTest(int detection, int region);

    // 255 where low < pixel <= high, else 0.
    static void ThresholdFUNC(const cv::Mat& image, cv::Mat& output, int low, int high);

private:
    struct Parts;

    StationData& m_station;
    std::unique_ptr<Parts> m_parts;
};

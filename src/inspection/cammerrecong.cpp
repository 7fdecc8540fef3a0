/*
 * Inspects one detection in three steps that hand their results on through the station: the angle
 * is corrected, the position is found and the regions are judged. Training prepares the alignments
 * and models that these steps use, so it comes first. The findings wait in m_parts until publish
 * passes them to the listeners that are present.
 */
#include "inspection/cammerrecong.h"

#include "core/operationlog.h"
#include "core/wizardpara.h"
#include "inspection/engine/alignment.h"
#include "inspection/engine/regionjudge.h"

#include <QDebug>

#include <utility>

namespace {

// For the steps whose failure leaves something safe behind: a frame that is not aligned, or regions without models.
template <typename Step>
void attempt(Step step)
{
    // Catches std::exception, which cv::Exception derives from. Whatever the step had set before
    // it threw remains.
    try {
        step();
    } catch (const std::exception& error) {
        qCritical() << "Inspection step failed:" << error.what();
    }
}

} // namespace

// Alignments and models are kept per detection, while unpublished and warped are shared by all, so
// a second Run before publish replaces findings not yet sent.
struct CammerRecong::Parts {
    Parts(StationData& station, ZoneThermometer* thermometer, const InspectionListeners& audience)
        : judge(station, thermometer), listeners(audience)
    {
    }

    PerDetection<Alignment> alignments;
    PerDetection<RegionModels> models;
    RegionJudge judge;
    InspectionListeners listeners;
    Findings unpublished;
    cv::Mat warped;
};

CammerRecong::CammerRecong(StationData& station, ZoneThermometer* thermometer, const InspectionListeners& listeners)
    : m_station(station), m_parts(std::make_unique<Parts>(station, thermometer, listeners))
{
    // Trains the detections that are enabled now, so gpWPara must be set already; one enabled
    // later needs a call of train.
    for (int detection = 0; detection < maxDetections; ++detection) {
        if (gpWPara->isEnabled(detection))
            train(detection);
    }
}

// Stands here because unique_ptr needs the complete Parts to delete it.
CammerRecong::~CammerRecong() = default;

void CammerRecong::CreateHomoShape(int detection)
{
    attempt([&] {
        m_parts->alignments[detection].teachAngle(m_station.templates[detection].at(0),
                                                  m_station.liveStore.regions[detection]);
    });
}

void CammerRecong::CreateShape(int detection)
{
    attempt([&] {
        m_parts->alignments[detection].teachPosition(m_station.templates[detection].at(0),
                                                     m_station.liveStore.regions[detection]);
    });
}

void CammerRecong::VarTrain(int detection)
{
    attempt([&] { m_parts->models[detection].train(m_station, detection); });
}

void CammerRecong::train(int detection)
{
    // Each step catches its own failure, so the next still runs.
    CreateHomoShape(detection);
    CreateShape(detection);
    VarTrain(detection);
}

void CammerRecong::inspect(int detection)
{
    HomoTransShape(detection);
    ShapeMatch(detection);
    // Not wrapped in attempt: an exception from judging reaches the caller instead of passing for
    // a finished inspection.
    Run(detection);
}

void CammerRecong::publish()
{
    // Takes the findings out, so a second call does not report them again.
    const Findings findings = std::exchange(m_parts->unpublished, {});
    const InspectionListeners& listeners = m_parts->listeners;
    if (listeners.operationLog) {
        for (const RegionFault fault : findings.faults)
            listeners.operationLog->InsertRecord(QStringLiteral("REG RUN ERROR = %1, %2, %3")
                                                     .arg(m_station.slot)
                                                     .arg(findings.detection)
                                                     .arg(static_cast<int>(fault)));
    }
    if (listeners.regionReporter) {
        for (const param_roi& report : findings.reports)
            listeners.regionReporter->reportRegion(report);
    }
    if (listeners.temperatureHistory && !findings.temperatures.empty())
        listeners.temperatureHistory->record(m_station.slot, findings.detection, findings.temperatures);
}

bool CammerRecong::HomoTransShape(int detection)
{
    // Letting go of the last inspection's frame first frees its buffer for this one.
    m_station.corrected = m_station.working;
    m_station.aligned.set(m_station.working);
    // Both frames already hold the uncorrected picture, so ShapeMatch can go on with it if the
    // correction fails or returns false.
    attempt([&] {
        if (m_parts->alignments[detection].correctAngle(m_station.working, m_parts->warped))
            m_station.corrected = m_parts->warped;
    });
    return true;
}

void CammerRecong::ShapeMatch(int detection)
{
    Placement placement;
    // If locate throws, placement keeps its default and the frame is taken as it is.
    attempt([&] { placement = m_parts->alignments[detection].locate(m_station.corrected); });
    m_station.aligned.set(m_station.corrected, placement);
}

void CammerRecong::Run(int detection)
{
    m_parts->unpublished = m_parts->judge.judge(detection, m_parts->models[detection]);
}

void CammerRecong::RunTest(int detection, int region)
{
    // Aligns nothing and leaves unpublished alone, so publish sends nothing from a preview.
    attempt([&] { m_parts->judge.preview(detection, region, m_parts->models[detection]); });
}

void CammerRecong::ThresholdFUNC(const cv::Mat& image, cv::Mat& output, int low, int high)
{
    selectGreys(image, output, low, high);
}

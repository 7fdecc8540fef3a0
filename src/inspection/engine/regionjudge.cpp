/*
 * Judges a camera's regions one after another on the aligned frame, or measures a single one for
 * the preview. For each, obstacleTo() looks for a reason not to measure, measure() gets a number
 * from the thermometer, the similarity model or the blobs, and decide() holds it against the
 * region's limits. A fault or a bad value turns the whole frame NG. The cutter, the scratch
 * picture and the list of marked areas are shared by the regions, so these have to be judged one
 * at a time.
 */
#include "inspection/engine/regionjudge.h"

#include "core/wizardpara.h"
#include "inspection/engine/regionrules.h"
#include "platform/clock.h"

#include <opencv2/core.hpp>

#include <algorithm>

namespace {

constexpr int hundredths = 100;

// Black fill is no evidence: over a stuck part it would hide it from a white area, and so on. A sliver at the border
// of the frame, as a mould that moves a little brings in, still leaves the rest of the region to be judged.
constexpr double mostBroughtIn = 0.05;

bool readsPixels(RegionFunction function)
{
    return function != RegionFunction::Temperature && function != RegionFunction::NoOperation;
}

// The sliders of the other functions need a training, or a frame, to show their effect.
bool hasPreview(RegionFunction function)
{
    return !onlyGuides(function) && function != RegionFunction::Defect && function != RegionFunction::Similarity;
}

} // namespace

RegionJudge::RegionJudge(StationData& station, ZoneThermometer* thermometer)
    : m_station(station), m_thermometer(thermometer)
{
}

Findings RegionJudge::judge(int detection, const RegionModels& models)
{
    // A template norm of 0 would scale the cuts to black, so matching is then left out.
    const bool matchBrightness = gpWPara->isOn(Word::MatchBrightness) && models.templateNorm() > 0;
    m_cutter.begin(m_station.aligned, matchBrightness ? std::optional(models.templateNorm()) : std::nullopt);
    // The whole frame is handed over as a function, so it is cut only if that is called.
    m_frameLight = vision::FrameLight(models.frameProbe(), [this] { return m_cutter.whole(); });
    clearNgImage();
    m_station.ok = true;

    Findings findings;
    findings.detection = detection;
    for (int position = 0; position < m_station.liveStore.regionCount(detection); ++position) {
        const Region& region = m_station.liveStore.regions[detection][position];
        RegionResult& result = m_station.results[detection][position];
        result.ok = true;
        if (onlyGuides(region.function)) {
            result.value = 0;
            result.blobs.clear();
            continue;
        }
        if (const auto fault = tryToJudge({detection, position, region, models, result}, findings)) {
            // The region is NG too, or its cavity would be sorted as good. Its value and blobs stay as they were.
            result.ok = m_station.ok = false;
            findings.faults.push_back(*fault);
        }
    }
    return findings;
}

void RegionJudge::preview(int detection, int position, const RegionModels& models)
{
    clearNgImage();
    RegionResult& result = m_station.results[detection].at(position);
    result.value = 0;
    result.blobs.clear();
    if (position >= m_station.editStore.regionCount(detection))
        return;
    const Region& region = m_station.editStore.regions[detection][position];
    if (!hasPreview(region.function))
        return;
    // Set before the checks below, so a region without a usable area or filter size shows a result
    // of 0, not none.
    m_station.hasTestResult = true;
    if (!greyBandOf(region) || region.area().empty() || !isFilterSize(filterSizeOf(region)))
        return;

    // The cutter keeps a pointer to this local frame, so whoever cuts next has to call begin()
    // first, as judge() does.
    AlignedFrame shown;
    shown.set(m_station.templates[detection].at(m_station.shownTemplate));
    m_cutter.begin(shown, std::nullopt);
    const Blobs blobs = findBlobs({detection, position, region, models, result});
    result.value = region.function == RegionFunction::WhiteCount ? blobs.count : blobs.area;
}

// Gives the first obstacle it meets. The order matters: an empty area is ruled out before the
// brought-in share is taken from area and mask, and before measure() cuts the region.
std::optional<RegionFault> RegionJudge::obstacleTo(const Subject& subject) const
{
    const Region& region = subject.region;
    if (region.imageBox().isEmpty())
        return RegionFault::NoShape;
    if (!subject.models.isTrained())
        return RegionFault::NotTrained;
    if (region.area().empty())
        return RegionFault::OutsideImage;
    if (region.function == RegionFunction::Defect && !subject.models.defectModel(subject.position).IsValid())
        return RegionFault::NoDefectModel;
    if (region.function == RegionFunction::Similarity && subject.models.similarityModel(subject.position).IsTooSmall())
        return RegionFault::TooSmallForSimilarity;
    if (!isKnown(region.function))
        return RegionFault::UnknownFunction;
    if (!isFilterSize(filterSizeOf(region)))
        return RegionFault::Failed;
    // A share of 0.04 is let through, 0.06 is a fault. A temperature does not come from the frame,
    // so its region is exempt.
    if (readsPixels(region.function) && m_station.aligned.shareBroughtIn(region.area(), region.mask()) > mostBroughtIn)
        return RegionFault::BroughtIn;
    return std::nullopt;
}

std::optional<RegionFault> RegionJudge::tryToJudge(const Subject& subject, Findings& findings)
{
    if (const auto obstacle = obstacleTo(subject))
        return obstacle;
    // cv::Exception derives from std::exception, so an OpenCV error makes this region NG and the
    // others are still judged.
    try {
        decide(subject, measure(subject, findings), findings);
        return std::nullopt;
    } catch (const std::exception&) {
        return RegionFault::Failed;
    }
}

void RegionJudge::decide(const Subject& subject, std::optional<int> value, Findings& findings)
{
    const Region& region = subject.region;
    subject.result.value = value.value_or(0);
    // A missing reading is NG even where the limits would accept the 0 that is stored as its
    // value.
    subject.result.ok = value && isAcceptable(region, *value);
    m_station.ok &= subject.result.ok;

    const ReportedLimits limits = reportedLimitsOf(region);
    // The last field is the verdict on the frame so far: after an NG region, the later reports
    // carry false too. A region with a fault gets no report.
    findings.reports.push_back({m_station.slot, subject.detection, subject.position, static_cast<int>(region.function),
                                subject.result.value, limits.low, limits.high, m_station.ok});
}

// Nothing if a temperature could not be read. The blobs are replaced only once all is measured.
std::optional<int> RegionJudge::measure(const Subject& subject, Findings& findings)
{
    std::optional<int> value;
    Blobs blobs;
    switch (subject.region.function) {
    case RegionFunction::NoOperation: value = 0; break;
    case RegionFunction::Temperature: value = readTemperature(subject, findings); break;
    case RegionFunction::Similarity: value = scoreSimilarity(subject); break;
    default:
        blobs = findBlobs(subject);
        value = subject.region.function == RegionFunction::WhiteCount ? std::min(blobs.count, maxBlobs) : blobs.area;
    }
    subject.result.blobs = std::move(blobs.boxes);
    return value;
}

std::optional<int> RegionJudge::readTemperature(const Subject& subject, Findings& findings)
{
    if (!m_thermometer)
        return std::nullopt;
    const auto reading = m_thermometer->getZone_temperature(subject.detection, subject.position, ZoneReading::Average);
    if (!reading)
        return std::nullopt;

    // Reading and value are in hundredths of a degree: 2150 with an offset of -2 degrees gives
    // 1950, and the history gets 19.5.
    const int value = *reading + signedDegrees(secondByte(subject.region.p1)) * hundredths;
    if (m_thermometer->keepsTemperatureHistory())
        findings.temperatures.push_back(
            {subject.position, platform::now().toMSecsSinceEpoch(), static_cast<double>(value) / hundredths});
    return value;
}

int RegionJudge::scoreSimilarity(const Subject& subject)
{
    cv::Mat crop = m_cutter.cut(subject.region.area());
    cv::Mat noDifferences;
    return static_cast<int>(subject.models.similarityModel(subject.position).Match(crop, noDifferences));
}

Blobs RegionJudge::findBlobs(const Subject& subject)
{
    const Region& region = subject.region;
    const cv::Mat crop = m_cutter.cut(region.area());
    cv::Mat suspects = m_suspects.picture(crop.size());
    if (const std::optional<GreyBand> band = greyBandOf(region)) {
        selectGreys(crop, suspects, band->low, band->high);
        // A defect model got its mask in training. A grey band knows of none, so ignored pixels
        // are taken out here.
        subject.models.keepInspected(region, suspects);
    } else {
        subject.models.defectModel(subject.position).Match(crop, suspects, m_frameLight, region.area().tl());
    }
    // Closing comes before the opening in filterAndMeasure(), so that an object split by a thin
    // gap is joined and counts once.
    if (region.function == RegionFunction::WhiteCount)
        closeGaps(suspects, filterSizeOf(region));

    // The origin turns positions in the crop into positions in the frame: a box at (3, 4) in a
    // region at (100, 50) lands at (103, 54).
    Blobs blobs = filterAndMeasure(suspects, filterSizeOf(region), region.area().tl());
    if (blobs.count > 0) {
        // Added, so that a region does not wipe out the marks of one that it overlaps.
        m_station.ngImage(region.area()) |= suspects;
        m_marked.push_back(region.area());
    }
    return blobs;
}

void RegionJudge::clearNgImage()
{
    // Clearing just the marked areas spares a pass over the whole image, but it relies on
    // findBlobs() listing each area that it draws on.
    for (const cv::Rect& area : m_marked)
        m_station.ngImage(area).setTo(0);
    m_marked.clear();
}

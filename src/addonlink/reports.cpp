#include "addonlink/reports.h"

#include "core/globals.h"

#include <QJsonArray>

namespace report {
namespace {

constexpr char unknownState[] = "UNKNOW";

const char* runStateText(RunState run)
{
    switch (run) {
    case RunState::Running: return "运行中";
    case RunState::Sampling: return "模板训练中";
    case RunState::Stopped: return "停止检测";
    }
    return unknownState;
}

const char* deviceStateText(const CycleState& cycle)
{
    switch (cycle.display) {
    case DisplayState::Result: return "检测完毕OK";
    case DisplayState::Alarm: return "检测完毕NG";
    case DisplayState::Editing: return "设置区域中";
    default: return runStateText(cycle.run);
    }
}

const char* releaseKindText(ImageState release)
{
    switch (release) {
    case ImageState::ReleasedByDontDetect: return "不检测此模解除";
    case ImageState::ReleasedAsTemplate: return "添加为模板解除";
    case ImageState::ReleasedByMouldDetection: return "重新检测切换到模腔检测";
    case ImageState::ReleasedByRedetection: return "进行重检检测";
    case ImageState::NgStamped: return "重检检测OK";
    default: return "unknow";
    }
}

QJsonObject regionDetail(const param_roi& roi)
{
    QJsonObject detail;
    detail.insert(QLatin1String("algorithm_premax"), roi.high);
    detail.insert(QLatin1String("algorithm_premin"), roi.low);
    detail.insert(QLatin1String("algorithm_result"), roi.value);
    detail.insert(QLatin1String("algorithm_type"), roi.function);
    // Despite its name, the peer takes 1 for OK.
    detail.insert(QLatin1String("is_alarm"), roi.ok);
    detail.insert(QLatin1String("roi_id"), roi.region);
    return detail;
}

} // namespace

QJsonObject heartbeat(const MonitorState* state, bool sharesVideo)
{
    return {{"deviceBaseinfo", "cpu：10%，memory：10%，disk：10%"},
            {"deviceState", state ? deviceStateText(state->cycle) : unknownState},
            {"isPutVideo", sharesVideo},
            {"cameracount", numCamera}};
}

QJsonObject detectionDetails(bool result, const std::vector<param_roi>& regions)
{
    std::map<std::pair<int, int>, QJsonArray> byCameraAndDetection;
    for (const param_roi& roi : regions)
        byCameraAndDetection[{roi.camera, roi.detection}].append(regionDetail(roi));

    QJsonArray groups;
    for (const auto& [key, details] : byCameraAndDetection)
        groups.append(QJsonObject{{"camera", key.first}, {"detect", key.second}, {"roi_detail", details}});
    return {{"result", result}, {"detect_detail", groups}};
}

QJsonObject videoOffer(const VideoShares& shares)
{
    QJsonArray streams;
    for (const auto& [id, share] : shares) {
        streams.append(QJsonObject{{"shmid", share.shmid},
                                   {"semid", share.semid},
                                   {"cameraid", share.cameraid},
                                   {"size", share.size},
                                   {"width", share.width},
                                   {"height", share.height},
                                   {"fps", VideoShareInfo::fps}});
    }
    return {{"memoryinfo", streams}};
}

QString releaseText(int camera, ImageState release)
{
    return QString(" 相机%1:").arg(camera + 1) + releaseKindText(release);
}

QJsonObject members(const QJsonObject& object, std::initializer_list<const char*> keys)
{
    QJsonObject chosen;
    for (const char* key : keys)
        chosen.insert(key, object.contains(key) ? object[key] : QJsonValue::Null);
    return chosen;
}

} // namespace report

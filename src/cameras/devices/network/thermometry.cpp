#include "cameras/devices/network/thermometry.h"

#include "cameras/devices/network/record.h"

#include <glog/logging.h>

#include <utility>

namespace {

using platform::sdk::network::Command;
using platform::sdk::network::lastError;

namespace mode {
constexpr int size = 68;
constexpr RecordField<quint16> value{4};
constexpr int expert = 1;
} // namespace mode

namespace basic {
constexpr int size = 136;
constexpr RecordField<quint8> temperatureRange{7};
constexpr int automaticRange = 255;

// The rest of what we set is the same for every camera: it switches the measurement and its overlays on.
constexpr std::pair<RecordField<quint8>, quint8> fixedBytes[] = {
    {{4}, 1},  {{5}, 1},  {{8}, 0},  {{11}, 0}, {{16}, 2},   {{49}, 1},
    {{72}, 1}, {{73}, 1}, {{74}, 1}, {{75}, 1}, {{84}, 255},
};
constexpr RecordField<float> emissivity{12};
constexpr RecordField<qint32> alertTemperature{40};
constexpr RecordField<quint16> distance{50};
constexpr RecordField<float> reflectionTemperature{52};
} // namespace basic

namespace display {
constexpr int size = 76;
constexpr RecordField<quint16> style{4};
} // namespace display

namespace condition {
constexpr int size = 72;
constexpr RecordField<qint32> channel{4};
constexpr RecordField<quint16> presetNumber{8};
} // namespace condition

namespace preset {
constexpr int size = 8168;
constexpr RecordField<quint16> number{4};
constexpr int used = 1;
constexpr int firstRuleAt = 8;
} // namespace preset

namespace rule {
constexpr int size = 204;
constexpr int perDetection = 10;
constexpr RecordField<quint8> enabled{0};
constexpr RecordField<quint8> id{1};
constexpr RecordField<quint16> distance{2};
constexpr RecordField<float> emissivity{4};
constexpr RecordField<quint8> distanceUnit{8};
constexpr RecordField<quint8> reflective{11};
constexpr RecordField<float> reflectionTemperature{12};
constexpr int nameAt = 16;
constexpr int nameSize = 32;
constexpr RecordField<quint8> calibrationType{111}; // 0 a point, 1 a region
constexpr int pointAt = 112;
constexpr RecordField<qint32> cornerCount{120};
constexpr int cornersAt = 124;
constexpr int cornerLimit = 10;
constexpr int pointSize = 8;
} // namespace rule

namespace reading {
constexpr int size = 44;
constexpr RecordField<float> maximum{0};
constexpr RecordField<float> minimum{4};
constexpr RecordField<float> average{8};
} // namespace reading

// Counted from 0. A region further back has none, since it would take one of the next detection's.
std::optional<int> ruleIndex(int detection, int position)
{
    return position < rule::perDetection ? std::optional(detection * rule::perDetection + position) : std::nullopt;
}

void logOutcome(const char* step, bool succeeded)
{
    if (succeeded)
        qDebug("%s is successful!", step);
    else
        qDebug("%s failed, error code: %d\n", step, lastError());
}

// As fractions of the image.
void setPoint(Record& record, int at, QPoint point, cv::Size imageSize)
{
    record.set(RecordField<float>{at}, static_cast<float>(point.x()) / static_cast<float>(imageSize.width));
    record.set(RecordField<float>{at + 4}, static_cast<float>(point.y()) / static_cast<float>(imageSize.height));
}

// The product detection measures a zone at its centre, the mould detection all over.
void setRuleShape(Record& rules, int start, const TemperatureZone& zone, cv::Size imageSize)
{
    const QRect& area = zone.area;
    rules.set(rule::calibrationType.within(start), zone.detection);
    if (zone.detection == productDetection) {
        setPoint(rules, start + rule::pointAt, area.center(), imageSize);
        return;
    }
    const QPoint corners[rule::cornerLimit] = {area.topLeft(), area.topRight(), area.bottomRight(), area.bottomLeft()};
    rules.set(rule::cornerCount.within(start), 4);
    for (int i = 0; i < rule::cornerLimit; ++i)
        setPoint(rules, start + rule::cornersAt + i * rule::pointSize, corners[i], imageSize);
}

void setRule(Record& rules, int index, const TemperatureZone& zone, cv::Size imageSize, int distance)
{
    const int start = preset::firstRuleAt + index * rule::size;
    rules.set(rule::enabled.within(start), 1);
    rules.set(rule::id.within(start), index + 1);
    rules.set(rule::distance.within(start), distance);
    rules.set(rule::emissivity.within(start), static_cast<float>(zone.emissivity) / 100);
    rules.set(rule::distanceUnit.within(start), 2);
    rules.set(rule::reflective.within(start), 1);
    rules.set(rule::reflectionTemperature.within(start), static_cast<float>(zone.reflectionTemperature));
    rules.bytes.replace(start + rule::nameAt, rule::nameSize,
                        QByteArray::number(zone.position).leftJustified(rule::nameSize, '\0'));
    setRuleShape(rules, start, zone, imageSize);
}

} // namespace

void Thermometry::HK_DVR_STDMode()
{
    Record record = Record::withSizeField(mode::size);
    record.set(mode::value, mode::expert);
    if (!m_session.setStandardConfig(Command::SetThermometryMode, channelCondition(), record.bytes))
        LOG(INFO) << "测温基本参数配置set failed, error code:" << lastError();
    else if (m_session.getStandardConfig(Command::GetThermometryMode, channelCondition(), record.bytes))
        LOG(INFO) << "测温模式配置Get is successful!" << record.bytes.at(mode::value.offset);
    else
        LOG(INFO) << "测温模式配置Get failed, error code:" << lastError();
}

void Thermometry::HK_DVR_STDConfig(int temperatureRange)
{
    Record record(basic::size);
    logOutcome("测温基本参数配置Get",
               m_session.getStandardConfig(Command::GetBasicThermometry, channelCondition(), record.bytes));
    for (const auto& [field, value] : basic::fixedBytes)
        record.set(field, value);
    record.set(basic::temperatureRange, temperatureRange == 0 ? basic::automaticRange : temperatureRange);
    record.set(basic::emissivity, 0.2F);
    record.set(basic::alertTemperature, 28);
    record.set(basic::distance, 1);
    record.set(basic::reflectionTemperature, 26.0F);
    logOutcome("测温基本参数配置Set",
               m_session.setStandardConfig(Command::SetBasicThermometry, channelCondition(), record.bytes));

    Record shown(display::size);
    m_session.getConfig(Command::GetDisplay, m_channel, shown.bytes);
    shown.set(display::style, 2);
    m_session.setConfig(Command::SetDisplay, m_channel, shown.bytesOfOwnSize());
}

void Thermometry::writeRules(const std::vector<TemperatureZone>& zones, cv::Size imageSize, int distance)
{
    Record wanted = Record::withSizeField(condition::size);
    wanted.set(condition::channel, m_channel);
    wanted.set(condition::presetNumber, preset::used);

    Record rules = Record::withSizeField(preset::size);
    rules.set(preset::number, preset::used);
    logOutcome("预置点获取", m_session.getStandardConfig(Command::GetThermometryPreset, wanted.bytes, rules.bytes));

    for (const TemperatureZone& zone : zones)
        if (const std::optional<int> index = ruleIndex(zone.detection, zone.position))
            setRule(rules, *index, zone, imageSize, distance);

    const bool written = m_session.setStandardConfig(Command::SetThermometryPreset, wanted.bytes, rules.bytes);
    logOutcome(written ? "预置点设置" : "预置点", written);
}

std::optional<ZoneTemperatures> Thermometry::read(int detection, int position)
{
    const std::optional<int> index = ruleIndex(detection, position);
    if (!index)
        return std::nullopt;
    Record record(reading::size);
    if (!m_session.getConfig(Command::GetRuleTemperature, *index + 1, record.bytes)) {
        qDebug("获取温度失败, error code: %d\n", lastError());
        return std::nullopt;
    }

    const auto whole = [&record](RecordField<float> field) { return static_cast<int>(record.get(field)); };
    const ZoneTemperatures degrees{whole(reading::minimum), whole(reading::average), whole(reading::maximum)};
    qDebug("result:%d MaxValue:%d AvageValue:%d MinValue:%d  \r\n", position, degrees.maximum, degrees.average,
           degrees.minimum);
    return degrees;
}

QByteArray Thermometry::channelCondition() const
{
    Record record(sizeof(qint32));
    record.set(RecordField<qint32>{0}, m_channel);
    return record.bytes;
}

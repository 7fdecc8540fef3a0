#include "addonlink/cls_netmn.h"

#include "addonlink/addonconfig.h"
#include "addonlink/linklog.h"
#include "addonlink/reports.h"
#include "addonlink/serverclock.h"
#include "addonlink/video/videothread.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/tools.h"

#include <QDebug>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QScreen>

CLS_NETMN* CLS_NETMN::__instance = nullptr;

namespace {

constexpr char networkingProgram[] = "rozoz_erorivo";
constexpr char videoService[] = "rir_avov";

constexpr std::chrono::seconds tickPeriod{1};
constexpr int ticksPerHeartbeat = 3;
constexpr int ticksPerRestart = 900;

bool isSwitchedOn(const char* key)
{
    const QVariant value = CLS_NETMN::getConfigField(key);
    return value.type() == QVariant::Bool && value.toBool();
}

void endAddOnPrograms()
{
    for (const char* name : {networkingProgram, videoService})
        platform::runTool("killall", {"-9", name});
}

void startNetworkingProgram()
{
    const QString settings = QCoreApplication::applicationDirPath() + '/' + addonconfig::file;
    if (!platform::startDetached(QString("./ved_adi/") + networkingProgram, {settings}))
        qWarning() << networkingProgram << "did not start";
}

QString newAlarmId()
{
    const std::optional<QByteArray> uuid = platform::readFile("/proc/sys/kernel/random/uuid");
    return uuid ? QString::fromUtf8(*uuid).remove('\n') : QString::number(platform::now().toMSecsSinceEpoch());
}

} // namespace

CLS_NETMN::CLS_NETMN(QObject* parent) : QObject(parent)
{
    __instance = this;
    connect(&m_reactor, &CLS_NETMN_Reactor::sigResponse, this, &CLS_NETMN::ActionRecvHandle);
    connect(&m_beatTimer, &QTimer::timeout, this, &CLS_NETMN::tick);

    setWorkTask(isSwitchedOn(addonconfig::networkingKey), isSwitchedOn(addonconfig::videoKey));
    if (m_workNetFunc)
        getNTP_Timing_sync();
}

CLS_NETMN::~CLS_NETMN()
{
    startVideo(false);
    destoryVideoShare();
    m_reactor.reStart(false);
    if (__instance == this)
        __instance = nullptr;
}

CLS_NETMN& CLS_NETMN::instance()
{
    return __instance ? *__instance : *new CLS_NETMN(QCoreApplication::instance());
}

QVariant CLS_NETMN::getConfigField(const QString& key)
{
    const QJsonObject settings =
        QJsonDocument::fromJson(platform::readFile(addonconfig::file).value_or(QByteArray())).object();
    return settings.contains(key) ? settings[key].toVariant() : QVariant();
}

void CLS_NETMN::getNTP_Timing_sync()
{
    const QVariant address = getConfigField(addonconfig::serverAddressKey);
    const QVariant port = getConfigField(addonconfig::serverPortKey);
    if (address.type() == QVariant::String && port.type() == QVariant::String)
        setClockFromServer(address.toString(), port.toString());
}

void CLS_NETMN::attachWindow(const MonitorState& state, std::function<QImage()> grabScreen)
{
    m_state = &state;
    m_grabScreen = std::move(grabScreen);
}

void CLS_NETMN::detachWindow()
{
    m_state = nullptr;
    m_grabScreen = nullptr;
}

void CLS_NETMN::setWorkTask(bool netfunc, bool video)
{
    m_workNetFunc = netfunc;
    m_workVideo = video;
}

void CLS_NETMN::InitStart()
{
    endAddOnPrograms();
    if (m_workNetFunc) {
        startNetworkingProgram();
        // The fresh program gets the whole silence limit to come up in.
        m_reactor.setLastActive(CLS_NETMN_Reactor::Clock::now());
        m_beatTimer.start(tickPeriod);
    } else {
        m_beatTimer.stop();
    }
    m_reactor.reStart(m_workNetFunc);
    applyVideoSwitch();
}

LinkStatus CLS_NETMN::isAllowSnd() const
{
    if (!m_workNetFunc)
        return LinkStatus::SwitchedOff;
    if (!isPeerAlive())
        return LinkStatus::NoPeer;
    if (!m_cntServer)
        return LinkStatus::NoServer;
    return m_registered ? LinkStatus::Allowed : LinkStatus::NotRegistered;
}

void CLS_NETMN::tick()
{
    if (isPeerAlive())
        countGoodTick();
    else
        reconnect();
}

void CLS_NETMN::countGoodTick()
{
    if (m_times_hb++ % ticksPerHeartbeat == 0)
        sndHeartBeat();
    if (m_times_hb % ticksPerRestart == 0) {
        logLinkEvent("restart time up by 15min");
        InitStart();
    }
}

void CLS_NETMN::reconnect()
{
    m_cntServer = false;
    if (m_reactor.reStart(true)) {
        sndHeartBeat();
        // A program that was just started missed the offer that InitStart made.
        sndVideoMeminfo();
    } else if (!m_reactor.getSoftCnted()) {
        InitStart();
    }
}

void CLS_NETMN::send(const QString& path, const QJsonObject& body)
{
    SCFormData_QLX request;
    request.head.path = path;
    request.body = QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Indented));
    m_reactor.addSendQueue(request);
}

void CLS_NETMN::sndHeartBeat()
{
    send(report::heartbeatPath, report::heartbeat(m_state, m_workVideo));
}

void CLS_NETMN::ActionRecvHandle(bool /*isResponse*/, const SCFormData_QLX& formdata)
{
    if (formdata.head.path == report::heartbeatPath)
        handle_HeartBeat(formdata.body);
}

void CLS_NETMN::handle_HeartBeat(const QString& body)
{
    const QJsonValue result = QJsonDocument::fromJson(body.toUtf8())["result"];
    m_cntServer = result["cntserver"].toBool();
    m_registered = result["register"].toBool();
}

void CLS_NETMN::sndRecordOperate(const QJsonObject& row)
{
    if (maySend())
        send(report::operationPath, report::members(row, {"recordtime", "recordpassword", "remarks"}));
}

void CLS_NETMN::sndAlarmStartTiming(int detection)
{
    if (maySend())
        send(report::alarmStartPath, {{"alarm_detect", detection}, {"uuid", updataAlarmInfo()}});
}

// Returns the id of the new alarm.
QString CLS_NETMN::updataAlarmInfo()
{
    const QString id = newAlarmId();
    const std::lock_guard lock(m_alarmMutex);
    m_alarmUuid = id;
    m_clearMethod.clear();
    m_alarmState = AlarmState::Started;
    return id;
}

void CLS_NETMN::addClearMethod(int camera, ImageState release)
{
    const std::lock_guard lock(m_alarmMutex);
    if (maySend())
        m_clearMethod += report::releaseText(camera, release);
    else
        m_clearMethod.clear();
}

void CLS_NETMN::markAlarmReleased()
{
    const std::lock_guard lock(m_alarmMutex);
    m_alarmState = AlarmState::Released;
}

void CLS_NETMN::sndAlarmFinishTiming()
{
    const std::lock_guard lock(m_alarmMutex);
    if (m_alarmState != AlarmState::Released || !maySend())
        return;
    send(report::alarmFinishPath, {{"clear_method", m_clearMethod}, {"uuid", m_alarmUuid}});
    m_alarmState = AlarmState::Idle;
}

void CLS_NETMN::sndAlarmPicture(const QJsonObject& picture, const QString& path)
{
    if (!maySend())
        return;
    QJsonObject body = report::members(picture, {"camera", "detect", "result"});
    body["alarmpic_path"] = path;
    {
        const std::lock_guard lock(m_alarmMutex);
        body["uuid"] = m_alarmUuid;
    }
    send(report::alarmPicturePath, body);
}

void CLS_NETMN::reportRegion(const param_roi& result)
{
    if (maySend())
        m_roiList.push_back(result);
}

void CLS_NETMN::sndDetectOnceInfo(bool result)
{
    if (maySend())
        send(report::detectionPath, report::detectionDetails(result, m_roiList));
    m_roiList.clear();
}

void CLS_NETMN::applyVideoSwitch()
{
    // The old thread goes first: had it given the semaphore back after its reset, two could take it at once.
    startVideo(false);
    if (!m_workNetFunc || !m_workVideo) {
        destoryVideoShare();
        return;
    }
    const QSize screen = QGuiApplication::primaryScreen()->size();
    createVideoShare(VideoShareInfo::screenStream, screen.width(), screen.height());
    startVideo(true);
    sndVideoMeminfo();
}

void CLS_NETMN::createVideoShare(int id, int width, int height)
{
    m_videoShares = {{id, VideoShareInfo::open(id, width, height)}};
}

void CLS_NETMN::destoryVideoShare()
{
    for (const auto& [id, share] : m_videoShares)
        share.remove();
    m_videoShares.clear();
}

void CLS_NETMN::startVideo(bool on)
{
    m_videoThread.reset();
    if (on) {
        m_videoThread = std::make_unique<VideoThread>(
            m_videoShares, [this] { return m_grabScreen ? m_grabScreen() : QImage(); }, [this] { return maySend(); });
    }
}

void CLS_NETMN::sndVideoMeminfo()
{
    send(report::videoOfferPath, report::videoOffer(m_videoShares));
}

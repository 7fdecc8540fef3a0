// The add-on link: keeps the local networking program running, and tells it what the monitor does.
// A report never waits for the peer. One that may not be sent is dropped, not kept for later.
// GUI thread only, except where it says otherwise.
#pragma once

#include "addonlink/param_roi.h"
#include "addonlink/transport/cls_netmn_reactor.h"
#include "addonlink/video/videoshareinfo.h"
#include "core/monitorstate.h"

#include <QJsonObject>
#include <QTimer>
#include <QVariant>

#include <functional>
#include <vector>

class VideoThread;

enum class LinkStatus { Allowed = 1, SwitchedOff = -1, NoPeer = -2, NoServer = -3, NotRegistered = -4 };

class CLS_NETMN : public QObject, public RegionReporter {
    Q_OBJECT

public:
    // Reads the switches from the settings file. With networking on it sets the clock, which takes up to a second.
    explicit CLS_NETMN(QObject* parent = nullptr);
    ~CLS_NETMN() override;

    // The link that exists; if there is none, a new one that the application object owns.
    static CLS_NETMN& instance();
    static CLS_NETMN* __instance;

    // Invalid when the file or the key is missing.
    static QVariant getConfigField(const QString& key);

    // What the heartbeat and the screen video show. The window detaches itself before it goes.
    void attachWindow(const MonitorState& state, std::function<QImage()> grabScreen);
    void detachWindow();

    // Sets the switches; InitStart applies them, by restarting or ending the networking program and the link.
    void setWorkTask(bool netfunc, bool video);
    void InitStart();

    // Any thread.
    LinkStatus isAllowSnd() const;

    // The row holds "recordtime", "recordpassword" and "remarks".
    void sndRecordOperate(const QJsonObject& row);

    // An alarm starts, is released (camera by camera, each in its own way) and finishes. The finish may be called
    // after every decision: it reports only an alarm that was marked as released.
    void sndAlarmStartTiming(int detection);
    void addClearMethod(int camera, ImageState release);
    void markAlarmReleased();
    void sndAlarmFinishTiming();

    // The picture holds "camera", "detect" and "result" (1 OK, 0 NG). Any thread.
    void sndAlarmPicture(const QJsonObject& picture, const QString& path);

    // Sends the regions reported since the last call.
    void sndDetectOnceInfo(bool result);
    void reportRegion(const param_roi& result) override;

    // Keeps the link alive. The link's own timer calls it once a second.
    void tick();
    CLS_NETMN_Reactor& reactor() { return m_reactor; }

private:
    enum class AlarmState { Idle = 0, Started = 1, Released = 2 };

    static void getNTP_Timing_sync();

    bool isPeerAlive() const { return m_reactor.getClientCnted() && m_reactor.getSoftCnted(); }
    bool maySend() const { return isAllowSnd() == LinkStatus::Allowed; }
    void send(const QString& path, const QJsonObject& body);
    void sndHeartBeat();
    void sndVideoMeminfo();
    void ActionRecvHandle(bool isResponse, const SCFormData_QLX& formdata);
    void handle_HeartBeat(const QString& body);

    void countGoodTick();
    void reconnect();
    QString updataAlarmInfo();

    void applyVideoSwitch();
    void createVideoShare(int id, int width, int height);
    void destoryVideoShare();
    void startVideo(bool on);

    CLS_NETMN_Reactor m_reactor;
    QTimer m_beatTimer;
    std::uint64_t m_times_hb = 0; // The ticks that found the peer alive.
    std::atomic<bool> m_workNetFunc{false};
    std::atomic<bool> m_workVideo{false};
    std::atomic<bool> m_cntServer{false};
    std::atomic<bool> m_registered{false};

    const MonitorState* m_state = nullptr;
    std::function<QImage()> m_grabScreen;
    std::vector<param_roi> m_roiList;

    std::mutex m_alarmMutex; // Guards the three below.
    QString m_alarmUuid;
    QString m_clearMethod;
    AlarmState m_alarmState = AlarmState::Idle;

    VideoShares m_videoShares;
    std::unique_ptr<VideoThread> m_videoThread;
};

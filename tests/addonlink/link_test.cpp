/*
 * Drives the add-on link against a peer on a private loopback and checks what it sends, when it
 * starts its program and when it sets the clock. Settings go in before the link is made; the peer
 * comes up before or after it, depending on the test. Ticks are mostly called by hand, so that
 * hundreds of them pass at once. Results are read from two records: the tool calls kept by the rig
 * and the request bodies kept by the peer.
 */
#include "linkfixture.h"

#include "addonlink/reports.h"
#include "rig/standintools.h"
#include "rig/timeserver.h"

#include <QCoreApplication>

#include <thread>

namespace {

using Link = LinkFixture;
using Calls = std::vector<QStringList>;

std::size_t programStarts()
{
    // One start kills two programs by name before it launches, so four recorded killall calls mean
    // two starts.
    return rig::toolCalls("killall").size() / 2;
}

TEST_F(Link, StaysOffUnlessTheSwitchIsABoolean)
{
    peer.emplace();
    // Text that is no JSON, a missing key, the string "true" and the number 1 must each leave the
    // link off.
    for (const char* settings : {"", "{", "{}", R"({"device_worknetfunc": "true"})", R"({"device_worknetfunc": 1})"}) {
        writeFile("ved_adi/config.json", settings);
        link.emplace();
        link->InitStart();
        EXPECT_EQ(link->isAllowSnd(), LinkStatus::SwitchedOff) << settings;
    }
    // The same peer listens through all five settings, so a connection made under one of them
    // would still be counted here.
    EXPECT_EQ(peer->connections(), 0);
}

TEST_F(Link, StartsTheProgramAndAgainWhenItStaysAway)
{
    startLink();
    // The launch is the last of the three calls, so once it is recorded the whole list can be
    // compared.
    ASSERT_TRUE(waitUntil([] { return !rig::toolCalls("rozoz_erorivo").empty(); }));
    EXPECT_EQ(rig::toolCalls(), (Calls{{"killall", "-9", "rozoz_erorivo"},
                                       {"killall", "-9", "rir_avov"},
                                       {"rozoz_erorivo", qApp->applicationDirPath() + "/ved_adi/config.json"}}));
    link->tick();
    EXPECT_EQ(programStarts(), 1u);

    // This moves the last sign of life back by the whole limit. Two ticks follow but only one
    // start may: the first must begin a new wait, or the program would be killed again while
    // coming up.
    letSilenceLimitPass();
    link->tick();
    link->tick();
    EXPECT_EQ(programStarts(), 2u);

    // The link's own timer finds the peer.
    peer.emplace();
    EXPECT_TRUE(waitUntil([&] { return link->isAllowSnd() == LinkStatus::Allowed; }));
}

TEST_F(Link, BeatsEveryThirdTickAndRestartsTheProgramEveryNineHundredth)
{
    peer.emplace(Manner::Silent);
    startLink();
    for (int i = 0; i < 899; ++i)
        link->tick();
    EXPECT_EQ(programStarts(), 1u);
    link->tick();
    EXPECT_EQ(programStarts(), 2u);

    // Ending the link first keeps its own timer from adding beats during the wait. The 900 ticks
    // by hand then give 900 / 3 = 300 heartbeats.
    link.reset();
    ASSERT_TRUE(waitUntil([&] { return peer->connections() == 2; }));
    EXPECT_EQ(peer->bodies("heartbeat").size(), 300u);
}

TEST_F(Link, TheHeartbeatAnswerDecidesWhetherReportsMayBeSent)
{
    ASSERT_TRUE(connectLink());
    // Each status differs from the one before it, beginning with the Allowed that connecting
    // leaves, so no row can pass on an old answer. The string "true" and the number 1 do not count
    // as true.
    const std::pair<const char*, LinkStatus> answers[] = {
        {R"({"result": {"cntserver": true, "register": "true"}})", LinkStatus::NotRegistered},
        {R"({"result": {"cntserver": 1, "register": true}})", LinkStatus::NoServer},
        {R"({"result": {"cntserver": true, "register": true}})", LinkStatus::Allowed},
        {"no JSON", LinkStatus::NoServer},
    };
    for (const auto& [answer, status] : answers) {
        peer->setHeartbeatAnswer(answer);
        EXPECT_TRUE(reaches(status)) << answer;
    }
}

TEST_F(Link, TheDisplayStateGoesBeforeTheRunState)
{
    // The first three rows pair a display state with a run state that must not show; only Waiting
    // lets the run state through.
    const std::tuple<DisplayState, RunState, const char*> cases[] = {
        {DisplayState::Alarm, RunState::Stopped, "检测完毕NG"},
        {DisplayState::Result, RunState::Sampling, "检测完毕OK"},
        {DisplayState::Editing, RunState::Running, "设置区域中"},
        {DisplayState::Waiting, RunState::Sampling, "模板训练中"},
        {DisplayState::Waiting, RunState::Stopped, "停止检测"},
    };
    for (const auto& [display, run, expected] : cases) {
        state.cycle.display = display;
        state.cycle.run = run;
        EXPECT_EQ(report::heartbeat(&state, false)["deviceState"].toString(), expected);
    }
    EXPECT_EQ(report::heartbeat(nullptr, false)["deviceState"].toString(), "UNKNOW");
}

TEST_F(Link, ReportsAnAlarmFromItsStartToItsEnd)
{
    ASSERT_TRUE(connectLink());
    link->sndAlarmStartTiming(1);
    // The alarm is not yet released, so this call must send nothing; a single end is expected
    // below.
    link->sndAlarmFinishTiming();
    link->sndRecordOperate({{"recordtime", "12:00"}, {"remarks", "相机1 NG"}, {"other", 1}});
    link->markAlarmReleased();
    // Cameras count from 0 here but from 1 in the text: 0 becomes 相机1 and 2 becomes 相机3.
    link->addClearMethod(0, ImageState::ReleasedAsTemplate);
    link->addClearMethod(2, ImageState::ReleasedByDontDetect);
    link->sndAlarmFinishTiming();
    link->sndAlarmFinishTiming();
    // The picture comes from another thread after the alarm has ended and must still carry its
    // uuid. Joining before the next alarm starts keeps the new uuid out of it.
    std::thread([&] { link->sndAlarmPicture({{"camera", 2}, {"detect", 1}, {"result", 0}}, "a.jpg"); }).join();
    link->sndAlarmStartTiming(0);

    // The second start is the last request, so it is awaited first: the list of ends below is read
    // without waiting.
    const QString nextUuid = received("alarm_starttiming", 2)["uuid"].toString();
    const QString uuid = received("alarm_starttiming")["uuid"].toString();
    EXPECT_EQ(uuid.size(), 36);
    EXPECT_NE(uuid, nextUuid);
    EXPECT_EQ(received("alarm_starttiming"), (QJsonObject{{"alarm_detect", 1}, {"uuid", uuid}}));
    EXPECT_EQ(received("recordoperate"),
              json(R"({"recordtime": "12:00", "recordpassword": null, "remarks": "相机1 NG"})"));
    EXPECT_EQ(
        peer->bodies("alarm_finishtiming"),
        (std::vector{QJsonObject{{"clear_method", " 相机1:添加为模板解除 相机3:不检测此模解除"}, {"uuid", uuid}}}));
    EXPECT_EQ(received("alarmpicture"),
              (QJsonObject{{"camera", 2}, {"detect", 1}, {"result", 0}, {"alarmpic_path", "a.jpg"}, {"uuid", uuid}}));
}

TEST_F(Link, WhileItMayNotSendOnlyTheEndOfAnAlarmIsKept)
{
    ASSERT_TRUE(connectLink());
    link->sndAlarmStartTiming(1);
    link->addClearMethod(0, ImageState::ReleasedAsTemplate);
    link->reportRegion({});

    link->setWorkTask(false, false);
    link->sndAlarmStartTiming(0);
    link->sndRecordOperate({});
    link->sndAlarmPicture({}, "a.jpg");
    link->sndDetectOnceInfo(false);
    link->reportRegion({});
    link->markAlarmReleased();
    link->addClearMethod(1, ImageState::ReleasedAsTemplate);
    link->sndAlarmFinishTiming();

    link->setWorkTask(true, false);
    link->sndDetectOnceInfo(true);
    link->sndAlarmFinishTiming();

    // The uuid is still that of the first start, since the one tried while sending was off must
    // not replace it. Neither clear method appears: one came before the release, the other while
    // sending was off.
    EXPECT_EQ(received("alarm_finishtiming"),
              (QJsonObject{{"clear_method", ""}, {"uuid", received("alarm_starttiming")["uuid"].toString()}}));
    EXPECT_EQ(received("detectonceinfo"), json(R"({"result": true, "detect_detail": []})"));
    // The three are the first start, the detection result and the end of the alarm; anything else
    // sent late would raise the count.
    EXPECT_EQ(peer->requests().size() - peer->bodies("heartbeat").size(), 3u);
}

TEST_F(Link, DetectionDetailsAreGroupedByCameraAndSentOnce)
{
    ASSERT_TRUE(connectLink());
    // The values are camera, detect, region, algorithm type, result, lower limit, upper limit and
    // alarm flag. Camera 0 is reported second but listed first, while regions 7 and 5 of camera 1
    // keep the order of their reports.
    link->reportRegion({1, 0, 7, 4, 30, 10, 20, 0});
    link->reportRegion({0, 1, 0, 1, 2, 3, 4, 1});
    link->reportRegion({1, 0, 5, 0, 0, 0, 0, 0});
    link->sndDetectOnceInfo(false);
    link->sndDetectOnceInfo(true);

    EXPECT_EQ(received("detectonceinfo"), json(R"({"result": false, "detect_detail": [
        {"camera": 0, "detect": 1, "roi_detail": [
            {"roi_id": 0, "algorithm_type": 1, "algorithm_result": 2, "algorithm_premin": 3, "algorithm_premax": 4,
             "is_alarm": 1}]},
        {"camera": 1, "detect": 0, "roi_detail": [
            {"roi_id": 7, "algorithm_type": 4, "algorithm_result": 30, "algorithm_premin": 10, "algorithm_premax": 20,
             "is_alarm": 0},
            {"roi_id": 5, "algorithm_type": 0, "algorithm_result": 0, "algorithm_premin": 0, "algorithm_premax": 0,
             "is_alarm": 0}]}]})"));
    EXPECT_EQ(received("detectonceinfo", 2), json(R"({"result": true, "detect_detail": []})"));
}

TEST_F(Link, TakesTheClockOnlyFromAProperAnswer)
{
    // The body with status 500 would do under status 200, so there the status alone must rule it
    // out. 1e300 is a number, but far beyond any date.
    const std::pair<int, const char*> badAnswers[] = {
        {0, ""},
        {500, R"({"result": {"time": 1000}})"},
        {200, R"({"result": {"time": "1000"}})"},
        {200, R"({"result": {"time": 1e300}})"},
    };
    for (const auto& [status, body] : badAnswers) {
        const rig::TimeServer server(status, body);
        rig::switchAddOnOn(server.settings());
        link.emplace();
        EXPECT_EQ(rig::toolCalls(), Calls{}) << body;
    }

    const rig::TimeServer server(QDateTime({2031, 5, 6}, {17, 8, 9}));
    rig::switchAddOnOn(server.settings());
    // A busy machine can miss the second that the link waits.
    ASSERT_TRUE(waitUntil([&] {
        link.emplace();
        return !rig::toolCalls().empty();
    }));
    // The order matters: hwclock copies the system time to the hardware clock, so running it first
    // would store the old time.
    EXPECT_EQ(rig::toolCalls(), (Calls{{"date", "-s", "20310506 17:08:09"}, {"hwclock", "--systohc"}}));
}

} // namespace

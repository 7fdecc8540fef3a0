// The running program and the networking program at the other end of its add-on link.

#include "systemfixture.h"

#include "rig/addonpeer.h"
#include "rig/videoreader.h"

#include <QJsonArray>

#include <algorithm>

namespace {

using Manner = rig::AddOnPeer::Manner;

// The peer is absent until a test emplaces it, so each test decides when the other end of the link
// appears. linkIsUp() and received() need it to be there.
class AddOn : public SystemFixture {
protected:
    AddOn() { rig::usePrivateLoopback(); }

    // The monitor reports only after a heartbeat was answered, which it has certainly read when it sends the next.
    bool linkIsUp()
    {
        // With 3 heartbeats so far it waits for the fifth: the fourth may still be unanswered, but
        // the fifth shows that its answer was read.
        const std::size_t before = peer->bodies("heartbeat").size();
        return machine.await([&] { return peer->bodies("heartbeat").size() >= before + 2; });
    }

    // The first request of that name that has these members.
    QJsonObject received(const QString& name, const QJsonObject& members = {})
    {
        // Requests that came before the call count too. If none matches in time, the test fails
        // but goes on with an empty object.
        const QStringList keys = members.keys();
        QJsonObject found;
        const auto matches = [&](const QJsonObject& body) {
            // any_of stops at the first match, so after a success this holds the matching body and
            // not a later one.
            found = body;
            // Further members of the body are ignored; one that is missing compares as undefined
            // and so doesn't match.
            return std::all_of(keys.begin(), keys.end(), [&](const QString& key) { return body[key] == members[key]; });
        };
        const bool came = machine.await([&] {
            const std::vector<QJsonObject> bodies = peer->bodies(name);
            return std::any_of(bodies.begin(), bodies.end(), matches);
        });
        EXPECT_TRUE(came) << name.toStdString();
        return came ? found : QJsonObject();
    }

    std::optional<rig::AddOnPeer> peer;
};

TEST_F(AddOn, HearsOfAnAlarmFromItsStartToItsEnd)
{
    rig::switchAddOnOn();
    peer.emplace();
    ASSERT_TRUE(cell.switchOn());
    ASSERT_TRUE(linkIsUp());
    received("heartbeat", {{"deviceState", "运行中"}, {"cameracount", 2}});

    ASSERT_TRUE(raisesAlarm());
    // The later messages about this alarm must carry the same uuid.
    const QJsonValue alarm = received("alarm_starttiming", {{"alarm_detect", mouldDetection}}).value("uuid");
    received("recordoperate", {{"remarks", "Camera 2Alarm"}, {"recordpassword", "Unlogged"}});
    received("heartbeat", {{"deviceState", "检测完毕NG"}});

    // The details hold the first look and both re-detections.
    QStringList failures;
    for (const QJsonValue group : received("detectonceinfo", {{"result", false}}).value("detect_detail").toArray()) {
        for (const QJsonValue region : group["roi_detail"].toArray()) {
            // Only a result above its limit is a failure, noted as camera/region: "1/2" is region
            // 2 of camera 1.
            if (region["algorithm_result"].toInt() > region["algorithm_premax"].toInt())
                failures << QString("%1/%2").arg(group["camera"].toInt()).arg(region["roi_id"].toInt());
        }
    }
    EXPECT_EQ(failures, (QStringList{"1/2", "1/2", "1/2"}));
    // The alarm's end must not be reported before the mould is cleared.
    EXPECT_TRUE(peer->bodies("alarm_finishtiming").empty());

    ASSERT_EQ(machine.clearMould(), Answer::Permitted);
    received("alarm_finishtiming", {{"uuid", alarm}});
    for (const QString& path : pictures(1, mouldDetection, PictureKind::Ng, 2))
        received("alarmpicture", {{"uuid", alarm}, {"camera", 1}, {"result", 0}, {"alarmpic_path", path}});
}

TEST_F(AddOn, APeerThatIsAbsentOrMisbehavesNeverStopsTheCycleAndTheLinkComesBack)
{
    rig::switchAddOnOn();
    ASSERT_TRUE(cell.switchOn());
    EXPECT_TRUE(runsGoodCycle());

    peer.emplace();
    ASSERT_TRUE(linkIsUp());
    for (const Manner manner : {Manner::Slow, Manner::SendsGarbage, Manner::Silent, Manner::ClosesMidMessage}) {
        peer->setManner(manner);
        // Counted after the manner is set, so a higher number shows that the monitor still sent
        // requests to a peer that misbehaves.
        const std::size_t before = peer->requests().size();
        EXPECT_TRUE(runsGoodCycle()) << static_cast<int>(manner);
        EXPECT_TRUE(machine.await([&] { return peer->requests().size() > before; })) << static_cast<int>(manner);
    }

    // This destroys the old peer before it makes the new one, so the link has to be built up again
    // and the request counts start afresh.
    peer.emplace();
    ASSERT_TRUE(linkIsUp());
    EXPECT_EQ(machine.runCycle(stuckCavity).outcome, Outcome::CaughtStuckPart);
    received("alarm_finishtiming");
}

TEST_F(AddOn, ASecondProcessReadsTheScreenFromTheSharedSegment)
{
    rig::switchAddOnOn({{"device_workvideo", true}});
    peer.emplace();
    ASSERT_TRUE(cell.switchOn());
    const QJsonObject stream = received("offervideomem").value("memoryinfo").toArray().at(0).toObject();
    ASSERT_EQ(QSize(stream["width"].toInt(), stream["height"].toInt()), screen.size());

    const auto sharesWhatIsShown = [&] {
        const QByteArray frame = rig::readSharedFrame(stream);
        const QImage shown = screen.picture();
        int samples = 0;
        int alike = 0;
        // With 4:2:0 video the first two thirds of the bytes are luma, one per pixel: 2073600 of
        // 3110400 at 1920 x 1080. Every 97th is compared.
        for (int pixel = 0; pixel < frame.size() * 2 / 3; pixel += 97, ++samples) {
            // Video luma runs from 16 for black to 235 for white, so the screen's grey of 0 to 255
            // is squeezed into that range.
            const int luma = 16 + qGray(shown.pixel(pixel % shown.width(), pixel / shown.width())) * 219 / 255;
            alike += std::abs(static_cast<uchar>(frame[pixel]) - luma) < 8;
        }
        // A few differing samples are tolerated. An empty frame has none at all, and 0 > 0 fails.
        return alike > samples * 0.95;
    };
    EXPECT_TRUE(machine.await(sharesWhatIsShown));
    ASSERT_TRUE(raisesAlarm());
    // The alarm has changed the screen, so a segment stuck on an earlier picture would fail here.
    EXPECT_TRUE(machine.await(sharesWhatIsShown));
}

} // namespace

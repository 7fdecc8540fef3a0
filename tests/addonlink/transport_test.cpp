/*
 * Checks the link's messages from the bytes up: parsing alone, the exact form of a request, the
 * matching of answers to requests by id, and the way back to a working link after a peer has
 * failed. Most tests use the fixture's link and peer, while the matching test puts a bare reactor
 * against its own loopback server to control each answer.
 */
#include "linkfixture.h"

#include "core/globals.h"
#include "rig/standintools.h"

#include <QRegularExpression>

namespace {

using Transport = LinkFixture;

TEST(Messages, OnlyOneWholeMessageWithAnIdIsTaken)
{
    // The id ends at the line's end, is trimmed and may hold colons; the last User-Agent wins.
    // Content-Length is not enforced, as 99 with a body of 2 passes. A NUL ends the body, so the
    // blank line behind it does not count as a second message.
    const struct {
        QByteArray bytes;
        const char* taken; // Path, id and body; null when the bytes are dropped.
    } cases[] = {
        {"HTTP/1.1 200 OK\r\nUser-Agent: a#1\r\nContent-Length: 99\r\n\r\n{}", "|a#1|{}"},
        {"HTTP/1.1 200 OK\r\nUser-Agent:a:1 \r\n\r\n运行中", "|a:1|运行中"},
        {"POST  /x/y HTTP/1.1\r\nUser-Agent: old\r\nUser-Agent: new\r\n\r\n", "/x/y|new|"},
        {QByteArray("User-Agent: 1\r\n\r\nab") + '\0' + "\r\n\r\nc", "|1|ab"},
        {"HTTP/1.1 200 OK\r\n\r\n{}", nullptr},
        {"HTTP/1.1 200 OK\r\nUser-Agent: \r\n\r\n{}", nullptr},
        {"HTTP/1.1 200 OK\r\nUser-Agent: 1\r\n", nullptr},
        {"User-Agent: 1\r\n\r\n{}User-Agent: 2\r\n\r\n{}", nullptr},
        {"", nullptr},
    };
    for (const auto& [bytes, taken] : cases) {
        const std::optional<SCFormData_QLX> message = parseMessage(bytes);
        // A taken message holds at least two bars, so it can never equal the empty string that
        // stands for a dropped one.
        const QString found = message ? message->head.path + '|' + message->head.id + '|' + message->body : QString();
        EXPECT_EQ(found, QString(taken)) << bytes.toStdString();
    }
}

TEST_F(Transport, ARequestHasItsExactBytes)
{
    rig::setClock(QDateTime({2024, 1, 1}, {13, 30}));
    numCamera = 3;
    ASSERT_TRUE(connectLink());

    const rig::AddOnPeer::Request heartbeat = peer->requests().front();
    // The pattern lets the clock run on from 13:30:00 up to 13:39:59, and takes a number from 0 to
    // 999999 without leading zeros.
    EXPECT_TRUE(heartbeat.id.contains(QRegularExpression(R"(^inline#20240101_133\d{3}_(0|[1-9]\d{0,5})$)")))
        << heartbeat.id.toStdString();
    // The body has 129 characters in 145 bytes.
    EXPECT_EQ(heartbeat.bytes, "POST /inline/bymain/heartbeat HTTP/1.1\r\n"
                               "User-Agent: " +
                                   heartbeat.id.toUtf8() +
                                   "\r\n"
                                   "Content-Length: 129\r\n"
                                   "\r\n"
                                   "{\n"
                                   "    \"cameracount\": 3,\n"
                                   "    \"deviceBaseinfo\": \"cpu：10%，memory：10%，disk：10%\",\n"
                                   "    \"deviceState\": \"运行中\",\n"
                                   "    \"isPutVideo\": false\n"
                                   "}\n");
}

TEST_F(Transport, AnAnswerFindsItsRequestOnceAndTheOldestRequestsAreForgotten)
{
    std::mutex mutex;
    QByteArray nextAnswer;
    const rig::LoopbackServer server(CLS_NETMN_Reactor::peerPort, [&](const rig::LoopbackServer::Client& client) {
        for (QByteArray ignored; client.receive(ignored);) {
            const std::lock_guard lock(mutex);
            // The exchange hands each answer out once. The lock is needed because the test sets
            // the answer from outside this handler.
            client.send(std::exchange(nextAnswer, {}));
        }
    });

    CLS_NETMN_Reactor reactor;
    QString heard;
    // With the reactor as context, the lambda runs in the thread that the reactor was created in,
    // the test's own, so heard needs no lock.
    QObject::connect(&reactor, &CLS_NETMN_Reactor::sigResponse, &reactor,
                     [&](bool isResponse, const SCFormData_QLX& message) {
                         heard = (isResponse ? "answer to " : "message to ") + message.head.path;
                     });
    const auto answer = [&](const SCFormData_QLX& request) {
        {
            const std::lock_guard lock(mutex);
            // The answer carries a path of its own. Hearing "/asked" therefore proves that the
            // request was found by its id, and "/own" that it was not.
            nextAnswer = "POST /own HTTP/1.1\r\nUser-Agent: " + request.head.id.toUtf8() + "\r\n\r\n{}";
        }
        return waitUntil([&] { return !heard.isEmpty(); }) ? std::exchange(heard, {}) : QString();
    };

    SCFormData_QLX request{{0, "/asked", {}}, "{}"};
    reactor.addSendQueue(request);
    EXPECT_EQ(request.head.id, "") << "sent without a connection";

    ASSERT_TRUE(reactor.reStart(true));
    // One more than the limit pushes out requests[0] and leaves requests[1] as the oldest. The
    // loop goes by reference because addSendQueue writes the id into its argument.
    std::vector<SCFormData_QLX> requests(CLS_NETMN_Reactor::maxPendingRequests + 1, request);
    for (SCFormData_QLX& each : requests)
        reactor.addSendQueue(each);

    EXPECT_EQ(answer(requests[0]), "message to /own");
    EXPECT_EQ(answer(requests[1]), "answer to /asked");
    // The first answer used the entry up, so the same id now counts as a message of the peer's
    // own.
    EXPECT_EQ(answer(requests[1]), "message to /own");
}

TEST_F(Transport, TheLinkComesBackAfterEveryKindOfBadPeer)
{
    ASSERT_TRUE(connectLink());
    for (const Manner manner : {Manner::Silent, Manner::Slow, Manner::SendsGarbage, Manner::ClosesMidMessage}) {
        SCOPED_TRACE(static_cast<int>(manner));
        peer.reset();
        ASSERT_TRUE(reaches(LinkStatus::NoPeer));
        link->tick();

        peer.emplace(manner);
        // A second heartbeat shows that the link goes on asking after the first one brought
        // nothing usable.
        ASSERT_TRUE(tickUntil([&] { return peer->bodies("heartbeat").size() >= 2; }));
        // A slow peer may still answer in time, so its status is left open.
        if (manner != Manner::Slow) {
            EXPECT_NE(link->isAllowSnd(), LinkStatus::Allowed);
        }

        peer->setManner(Manner::Answers);
        ASSERT_TRUE(reaches(LinkStatus::Allowed));
    }
}

TEST_F(Transport, APeerThatStopsReadingHoldsNobodyUpAndIsLeftAfterTheSilenceLimit)
{
    ASSERT_TRUE(connectLink());
    peer->setManner(Manner::Deaf);
    // Far more than the sockets' buffers take.
    const QJsonObject row{{"remarks", QString(100'000, 'x')}};
    for (int i = 0; i < 200; ++i)
        link->sndRecordOperate(row);

    letSilenceLimitPass();
    ASSERT_TRUE(reaches(LinkStatus::NoServer));

    peer->setManner(Manner::Answers);
    EXPECT_TRUE(reaches(LinkStatus::Allowed));
    // More than one connection shows that the link dialled anew and did not just resume the
    // blocked one.
    EXPECT_GT(peer->connections(), 1);
}

} // namespace

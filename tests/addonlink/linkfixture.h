// A panel with a loopback of its own, on which the add-on link and its peer are started as a test needs them.
#pragma once

#include "addonlink/cls_netmn.h"
#include "rig/addonpeer.h"
#include "rig/privateloopback.h"
#include "support/panelfixture.h"

#include <QJsonDocument>

#include <optional>

inline void PrintTo(const QJsonObject& object, std::ostream* out)
{
    *out << QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

inline QJsonObject json(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}

class LinkFixture : public PanelFixture {
protected:
    using Manner = rig::AddOnPeer::Manner;

    LinkFixture() { rig::usePrivateLoopback(); }

    void startLink(const QJsonObject& settings = {})
    {
        rig::switchAddOnOn(settings);
        link.emplace();
        link->attachWindow(state, [this] { return screen; });
        link->InitStart();
    }

    // Ticks faster than the link's own timer does, which a test need not wait for.
    bool tickUntil(const std::function<bool()>& condition)
    {
        QTimer quickTick;
        QObject::connect(&quickTick, &QTimer::timeout, &*link, &CLS_NETMN::tick);
        quickTick.start(50);
        return waitUntil(condition);
    }

    bool reaches(LinkStatus status)
    {
        return tickUntil([&] { return link->isAllowSnd() == status; });
    }

    bool connectLink(const QJsonObject& settings = {})
    {
        peer.emplace();
        startLink(settings);
        return reaches(LinkStatus::Allowed);
    }

    void letSilenceLimitPass()
    {
        link->reactor().setLastActive(CLS_NETMN_Reactor::Clock::now() - CLS_NETMN_Reactor::silenceLimit);
    }

    // The body of the nth request of this name, counted from 1; empty if it does not come.
    QJsonObject received(const QString& name, std::size_t nth = 1)
    {
        return waitUntil([&] { return peer->bodies(name).size() >= nth; }) ? peer->bodies(name)[nth - 1]
                                                                           : QJsonObject();
    }

    QImage screen;
    std::optional<rig::AddOnPeer> peer;
    std::optional<CLS_NETMN> link;
};

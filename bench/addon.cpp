// What the add-on link and the cycle records cost the thread of the detection cycle.

#include "addonlink/cls_netmn.h"
#include "netsettings/cyclerecords/pelto_record_manager.h"
#include "report.h"
#include "rig/addonpeer.h"
#include "rig/privateloopback.h"
#include "support/panelfixture.h"

#include <QCoreApplication>

namespace {

// An odd count gives a true middle sample: percentile() takes index 0.5 * 101 = 50 of the sorted
// times. One more untimed run goes before them.
constexpr int runs = 101;

// Each timed run reports cameras * regions results one by one and then sends them with a single
// call, so the figure is for the whole batch. With 10 regions, index 13 becomes camera 1, region
// 3.
double detectionDetails(CLS_NETMN& link, int cameras, int regions)
{
    return bench::medianMilliseconds(runs, [&] {
        for (int index = 0; index < cameras * regions; ++index)
            link.reportRegion({index / regions, mouldDetection, index % regions, 0, 1234, 0, 100, 1});
        link.sndDetectOnceInfo(true);
    });
}

double wholeAlarm(CLS_NETMN& link)
{
    return bench::medianMilliseconds(runs, [&] {
        link.sndAlarmStartTiming(mouldDetection);
        link.markAlarmReleased();
        link.addClearMethod(0, ImageState::ReleasedAsTemplate);
        link.sndAlarmFinishTiming();
    });
}

struct Reports {
    double alarm = 0;
    double fewRegions = 0;
    double allRegions = 0;
};

// Peer and link are built anew for each manner, so nothing queued for one peer carries over to the
// next.
Reports measureReports(rig::AddOnPeer::Manner manner)
{
    rig::AddOnPeer peer;
    CLS_NETMN link;
    link.InitStart();
    if (!waitUntil([&] { return link.isAllowSnd() == LinkStatus::Allowed; }))
        qFatal("The link did not come up");
    // The manner changes only once the link is up, so that both peers are measured on an
    // established connection.
    peer.setManner(manner);
    // A braced list is evaluated from left to right, so the three measurements run in this order,
    // which must match the order of the fields in Reports.
    return {wholeAlarm(link), detectionDetails(link, 2, 10), detectionDetails(link, maxCameras, maxRegions)};
}

} // namespace

int main(int argc, char** argv)
{
    rig::usePrivateLoopback();
    const QCoreApplication application(argc, argv);
    const RunningCore core;
    rig::switchAddOnOn();

    const Reports reading = measureReports(rig::AddOnPeer::Manner::Silent);
    const Reports deaf = measureReports(rig::AddOnPeer::Manner::Deaf);
    bench::heading("A peer that stopped reading, against one that reads");
    bench::slowDown("alarm start, release and end", deaf.alarm, reading.alarm, bench::atMost(2));
    bench::slowDown("detection details, 2 cameras x 10 regions", deaf.fewRegions, reading.fewRegions, bench::atMost(2));
    bench::slowDown("detection details, 8 cameras x 50 regions", deaf.allRegions, reading.allRegions, bench::atMost(2));

    Pelto_Record_Manager records;
    bench::heading("Cycle records");
    bench::figure("one line", bench::medianMilliseconds(runs, [&] { records.slotUpdate(234); }), "ms");
}

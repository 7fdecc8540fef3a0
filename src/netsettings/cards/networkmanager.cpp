/*
 * Keeps the list of network cards and watches their link state and traffic. The list comes from
 * JSON files, which a Python script is run to produce if the wired one is missing or a refresh is
 * forced, and it is reduced to the interfaces that the system reports. Edited cards go back to the
 * same files, split into wired and Wi-Fi. Monitoring alternates two timers: the first starts
 * ifconfig, the second fetches its answer a little later and, on some ticks, reads the traffic
 * counters.
 */
#include "netsettings/cards/networkmanager.h"

#include "netsettings/jsonfile.h"
#include "platform/host.h"
#include "platform/tools.h"
#include "uikit/dialogs/ccomp_diawait.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>

namespace {

constexpr char cardScript[] = "./ved_adi/tarnmv20_upnetcard.py";
constexpr char scriptReportFile[] = "/etc/network/pyreport.txt";
constexpr char wiredCardFile[] = "/etc/netplan/netplan_prejson.txt";
constexpr char wifiCardFile[] = "/etc/netplan/wifi_prejson.txt";
constexpr char cardsKey[] = "netcard_info";

constexpr char noCardsError[] = "无法找到网卡信息 请联系开发人员!!";
constexpr char cardsChangedWarning[] = "Warning: Number of nics Changed";

constexpr std::chrono::milliseconds ifconfigPatience{200};
constexpr int ticksPerReading = 5;

// Used by both json2stu() and stu2json(), so a text field added here is read and written alike.
constexpr std::pair<const char*, QString stu_netinfo::*> textKeys[] = {
    {"name", &stu_netinfo::name},       {"address", &stu_netinfo::address},   {"netmask", &stu_netinfo::netmask},
    {"gateway", &stu_netinfo::gateway}, {"mac", &stu_netinfo::mac},           {"dns", &stu_netinfo::dns},
    {"status", &stu_netinfo::status},   {"describe", &stu_netinfo::describe},
};

NetworkManager* theManager = nullptr;

QString interfaceCounters()
{
    return platform::readFile(platform::hostPath("/proc/net/dev")).value_or(QByteArray());
}

// The first capture of every match that has one, each once.
QStringList captures(const QString& pattern, const QString& text)
{
    QStringList found;
    // Matches whose capture is empty are dropped below, so a scan that finds "A", "" and "A"
    // yields just A.
    for (auto matches = QRegularExpression(pattern).globalMatch(text); matches.hasNext();)
        found << matches.next().captured(1);
    found.removeAll({});
    found.removeDuplicates();
    return found;
}

QStringList presentInterfaces()
{
    // A line such as "  eth0: 1234" gives eth0. For a name at the very start of a line, the
    // preceding line break serves as the leading space. If the file can't be read, no interface
    // counts as present.
    QStringList names = captures(R"(\s+(\S+):\s+)", interfaceCounters());
    names.removeAll("lo");
    return names;
}

void run_upnetcard()
{
    platform::runTool("python3", {cardScript}, platform::noTimeout);
}

QStringList run_wireless(const QString& card)
{
    // The dot doesn't match a line break, so the greedy capture ends at the last quote of its line
    // and a name that contains quotes stays whole. Networks that hide their name report an empty
    // one, which captures() drops.
    return captures("\\sESSID:\"(.*)\"", platform::runTool("iwlist", {card, "scan"}).output);
}

bool writeCardFile(const char* path, const QJsonArray& cards, platform::FileAccess access)
{
    return replaceJsonFile(platform::hostPath(path), {{cardsKey, cards}}, access);
}

} // namespace

NetworkManager::NetworkManager(QObject* parent) : QObject(parent)
{
    // Set before initnetcard(), whose wait dialog may run an event loop: a getInstance() call from
    // there finds this object instead of building a second one.
    theManager = this;
    m_ifconfig.setProcessChannelMode(QProcess::MergedChannels);
    m_ifconfigTimer.setSingleShot(true);
    connect(&m_monitorTimer, &QTimer::timeout, this, &NetworkManager::askForLinkStates);
    connect(&m_ifconfigTimer, &QTimer::timeout, this, &NetworkManager::finishTick);
    initnetcard(false);
}

NetworkManager::~NetworkManager()
{
    NDSpeed_Touch(false);
    if (theManager == this)
        theManager = nullptr;
}

NetworkManager& NetworkManager::getInstance()
{
    // The application object becomes the parent and deletes the manager at its own end; the
    // destructor then clears the pointer.
    return theManager ? *theManager : *new NetworkManager(QCoreApplication::instance());
}

stu_netinfo NetworkManager::json2stu(const QJsonObject& object)
{
    stu_netinfo card;
    for (const auto& [key, field] : textKeys)
        card.*field = object[key].toString();
    // "Port 1" with the detail "up" becomes "Port 1(up)". stu2json() writes the joined text as the
    // description and no separate detail, so reading that back doesn't append it twice.
    if (const QJsonValue detail = object["describe_netplan"]; detail.isString())
        card.describe += '(' + detail.toString() + ')';
    card.isdhcp = object["isdhcp"].toBool();
    card.iswifi = object["iswifi"].toBool();
    if (card.iswifi) {
        // A Wi-Fi card without this key counts as in use.
        card.use = object["use"].toBool(true);
        card.hotname = object["hotname"].toString();
        card.passwd = object["passwd"].toString();
    }
    return card;
}

QJsonObject NetworkManager::stu2json(const stu_netinfo& card)
{
    QJsonObject object{{"isdhcp", card.isdhcp}, {"iswifi", card.iswifi}};
    for (const auto& [key, field] : textKeys)
        object[key] = card.*field;
    if (card.iswifi) {
        object["use"] = card.use;
        object["hotname"] = card.hotname;
        object["passwd"] = card.passwd;
    }
    return object;
}

// True can come with a warning in m_lastError, when a listed wired card is absent. If the wired
// file is still missing after the script, the earlier card list is left as it was.
bool NetworkManager::initnetcard(bool force)
{
    m_lastError.clear();
    const QString wiredFile = platform::hostPath(wiredCardFile);
    if (force || !QFile::exists(wiredFile))
        CComp_DiaWait(run_upnetcard).exec();
    if (!QFile::exists(wiredFile)) {
        m_lastError = noCardsError;
        return false;
    }

    m_cards.clear();
    // Both calls of takePresentCards() draw on this one list, so an interface claimed by a wired
    // card can't be claimed again by a Wi-Fi entry.
    QStringList interfaces = presentInterfaces();
    if (!takePresentCards(wiredFile, interfaces))
        m_lastError = cardsChangedWarning;
    // Tested before the Wi-Fi cards are added, so at least one wired card must be present for
    // success.
    if (m_cards.empty()) {
        QFile::remove(platform::hostPath(scriptReportFile));
        m_lastError = noCardsError;
        return false;
    }
    takePresentCards(platform::hostPath(wifiCardFile), interfaces);
    return true;
}

// False if the file holds a card whose interface is absent, or belongs to an earlier card.
bool NetworkManager::takePresentCards(const QString& cardFile, QStringList& unclaimedInterfaces)
{
    bool allPresent = true;
    const QJsonArray objects = readJsonFile(cardFile).value_or(QJsonObject()).value(cardsKey).toArray();
    for (const QJsonValue& object : objects) {
        const stu_netinfo card = json2stu(object.toObject());
        // With eth0 and eth1 present, a file listing eth0, eth0 and eth2 yields one card and
        // false: the second eth0 finds its interface taken, and eth2 has none.
        if (unclaimedInterfaces.removeOne(card.name))
            m_cards.push_back(card);
        else
            allPresent = false;
    }
    return allPresent;
}

QMap<QString, stu_netinfo> NetworkManager::readNetInfo() const
{
    QMap<QString, stu_netinfo> byName;
    for (const stu_netinfo& card : m_cards)
        byName.insert(card.name, card);
    return byName;
}

bool NetworkManager::writeCardFiles(const std::vector<stu_netinfo>& cards)
{
    QJsonArray wired;
    QJsonArray wifi;
    for (const stu_netinfo& card : cards)
        (card.iswifi ? wifi : wired).append(stu2json(card));

    // Two separate statements, so that a failure with the wired file doesn't keep the Wi-Fi file
    // from being written, as a joined && expression would.
    const bool wiredWritten = writeCardFile(wiredCardFile, wired, platform::FileAccess::Everyone);
    // The card script needs the Wi-Fi passwords in the clear.
    const bool wifiWritten = writeCardFile(wifiCardFile, wifi, platform::FileAccess::OwnerOnly);
    return wiredWritten && wifiWritten;
}

// Ends any running measurement even when switching on, so a second call starts afresh with the new
// interval.
void NetworkManager::NDSpeed_Touch(bool on, int intervalMs)
{
    m_monitorTimer.stop();
    m_ifconfigTimer.stop();
    m_ifconfig.close();
    m_ticks = 0;
    m_speeds.startRun();
    if (on)
        m_monitorTimer.start(intervalMs);
}

// The detection cycle runs on this thread, so the answer is fetched later instead of being waited for.
void NetworkManager::askForLinkStates()
{
    // With an interval shorter than the 200 ms of patience, a tick that comes while an answer is
    // still awaited is skipped.
    if (m_ifconfigTimer.isActive())
        return;
    m_ifconfig.start(platform::toolPath("ifconfig"), QStringList());
    m_ifconfigTimer.start(ifconfigPatience);
}

void NetworkManager::finishTick()
{
    // A timeout of 0 takes in what has arrived without blocking. The output must be read before
    // close(), which discards it and kills an ifconfig that is still running.
    m_ifconfig.waitForFinished(0);
    if (m_ifconfig.isOpen())
        m_speeds.takeLinkStates(m_ifconfig.readAll());
    m_ifconfig.close();
    // Ticks 0, 5, 10 and so on take a reading, so the first comes at once and, with an interval of
    // one second, the others five seconds apart.
    if (m_ticks++ % ticksPerReading == 0)
        m_speeds.takeReading(interfaceCounters());
}

QStringList NetworkManager::getHotPoints(const QString& card)
{
    QStringList networks;
    // The scan fills a local variable by reference, so exec() must not return before the scan is
    // done. An empty card name gives an empty list without a scan.
    if (!card.isEmpty())
        CComp_DiaWait([&] { networks = run_wireless(card); }).exec();
    return networks;
}

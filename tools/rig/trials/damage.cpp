/*
 * Lets the cell fill one sound program folder, keeps a copy of it, and starts each trial from that
 * copy on a later day. A trial calls begin(), does its harm, brings the program up through
 * comeUp() and then works the machine against it. What goes wrong is collected in m_findings under
 * the occasion that begin() has set, so one failure does not hide the next trial's. The paths are
 * relative: the working folder has to be the program folder, and begin() deletes everything in it.
 */
#include "rig/trials/damage.h"

#include "cameras/station/framefiles.h"
#include "core/credentials.h"
#include "core/database.h"
#include "core/programfolder.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/host.h"
#include "rig/cell/mouldingcell.h"
#include "rig/cell/teaching.h"
#include "rig/standintools.h"
#include "rig/trials/smalldisk.h"
#include "rig/trials/storeddata.h"

#include <QDirIterator>

#include <filesystem>
#include <utility>

namespace rig {
namespace {

namespace fs = std::filesystem;
using Answer = MouldingMachine::Answer;

constexpr int stuckCavity = 1;
// Indexed by Harm, so the order must be that of the enum.
constexpr const char* harmNames[] = {"missing", "empty", "cut short", "garbage"};

// Those that are made by hand, or only when a certain screen is used.
constexpr std::pair<const char*, const char*> optionalFiles[] = {
    {"name.txt", "Open\nDoor\nEjector back\nSpare\nClamp\nEjector\nAlarm\nReserve\n"},
    {"serialNB.txt", "P-0001\n"},
    {"conf.txt", "A panel\n"},
    {credentialsFile, R"({"serviceAccessCode": "1234"})"},
    {"ved_adi/config.json", R"({"devicename": "Press 1", "device_worknetfunc": false})"},
    {"ved_adi/pelto_record.json", R"({"machineID": "1", "productID": "Cap", "holenum": "4"})"},
};

// Has to lie outside the working folder, which begin() empties before it copies this back.
std::string soundFolder()
{
    return platform::hostPath("/var/sound-folder").toStdString();
}

void check(bool done, const QString& path)
{
    if (!done)
        qFatal("Can't write %s", qPrintable(path));
}

void addOptionalFiles()
{
    for (const auto& [path, content] : optionalFiles)
        check(platform::replaceFile(path, content), path);

    // Gives the first camera's mould a second template, equal to the first, and an ignore mask of
    // the same size in which only the top row is set.
    const QString first = templateFile(0, mouldDetection, 0);
    check(platform::copyFile(first, templateFile(0, mouldDetection, 1)), first);
    const QSize size = loadImage(first).size();
    cv::Mat mask = cv::Mat::zeros(size.height(), size.width(), CV_8UC1);
    mask.row(0).setTo(255);
    check(saveFrame(ignoreMaskFile(0, mouldDetection), mask), "the ignore mask");
}

void passOneDay()
{
    setClock(platform::now().addDays(1));
}

} // namespace

DamageTrial::DamageTrial(Screen& screen, MouldingCell& cell) : m_cell(cell), m_user(screen, cell)
{
    // Set before the first start, so that the sound copy, and with it every trial, has these
    // parameters.
    changeParameters([](WizardPara& para) {
        para[Word::ShowFactoryParameters] = 1;
        para[Word::Delay + productDetection] = para[Word::Delay + mouldDetection] = 0;
    });
    useFolder();
    // useFolder() has killed the program by now, so no file changes during the copy.
    fs::copy(".", soundFolder(), fs::copy_options::recursive);

    // cleanPath() turns "./a/b" into "a/b". holdsTeaching() relies on that, as it compares whole
    // paths and beginnings.
    for (QDirIterator file(".", QDir::Files, QDirIterator::Subdirectories); file.hasNext();)
        m_files << QDir::cleanPath(file.next());
    m_files.removeOne(QFileInfo(InstalledProgram::executable()).fileName());
    m_files.removeOne("start.sh");
    m_files.sort();
}

bool DamageTrial::holdsTeaching(const QString& file)
{
    return file == parameterDatabase.path || file.startsWith("cammer");
}

void DamageTrial::harmFiles(const QStringList& files, Harm harm)
{
    const QString name = harmNames[static_cast<int>(harm)];
    begin((files.size() == 1 ? files.first() : QString("%1 files").arg(files.size())) + ' ' + name);
    for (const QString& file : files)
        apply(harm, file);
    m_findings.figures["files " + name] += files.size();

    if (!comeUp())
        return;
    m_findings.figures["times that the operator was told"] += m_told;
    tryStuckPart(files);
    // Damage can spread, as from a template to the new day's file.
    m_findings.expect(m_cell.program.isRunning() && switchOnAndConfirm(), "it crashed, or the next start fails");
}

bool DamageTrial::fillDisk()
{
    begin("a full disk");
    SmallDisk disk;
    if (!disk.isMounted())
        return false;
    // Read while the program is down, as is its counterpart at the end, so that no write falls in
    // between.
    const StoredData before = StoredData::read();

    // First a start that has a day to archive; then a disk that fills up under the running program.
    disk.fill();
    m_findings.expect(comeUp(), "no start on it");
    // Two is the least that includes a stuck part, which comes in every second cycle.
    expectSoundCycles(2);
    disk.makeRoom();
    expectSoundCycles(2);
    m_findings.expect(m_cell.program.isRunning() && m_cell.switchOn(), "no start after room was made");

    disk.fill();
    expectSoundCycles(2);
    expectRefusalToSave(disk, m_user.flipSwitches({Word::SpotEnabled}));
    expectRefusalToSave(disk, m_user.drawRegion());
    expectSoundCycles(2);
    m_cell.program.kill();

    const StoredData after = StoredData::read();
    m_findings.expect(after.broken.isEmpty(), "broken: " + after.broken.join(", "));
    m_findings.expect(after.settings == before.settings && after.regions == before.regions, "the teaching has changed");
    // New lines may follow, but the old ones must still be the beginning: with 3 lines before and
    // 5 after, the first 3 are compared.
    m_findings.expect(after.logLines.mid(0, before.logLines.size()) == before.logLines, "the log has lost lines");
    m_findings.expect(m_cell.switchOn(), "no start on it afterwards");
    ++m_findings.figures["full disks"];
    return true;
}

void DamageTrial::garbleSerialLine(int cycles)
{
    begin("noise on the serial line");
    m_cell.board.setGarbledShare(0.25);
    m_cell.board.setSplitFrames(true);
    if (comeUp())
        expectSoundCycles(cycles);
    // The board belongs to the cell, which outlasts this trial, so the line is made good again for
    // the next one.
    m_cell.board.setGarbledShare(0);
    m_cell.board.setSplitFrames(false);
    m_findings.figures["cycles with a quarter of the frames garbled"] += cycles;
}

void DamageTrial::useFolder()
{
    m_findings.occasion = "before any damage";
    const auto hasPicture = [](PictureKind kind) {
        return !InstalledProgram::pictures(0, mouldDetection, kind).isEmpty();
    };
    m_findings.expect(m_cell.switchOn(), "it does not start");
    expectSoundCycles(2);
    // The two cycles, one good and one with a stuck part, should leave a picture of each kind.
    // They may reach the disk after the cycle has ended, hence the wait.
    m_findings.expect(m_cell.machine.await([&] { return hasPicture(PictureKind::Ng) && hasPicture(PictureKind::Ok); }),
                      "it keeps no pictures");
    m_cell.program.kill();
    passOneDay();
    m_findings.expect(m_cell.switchOn(), "it does not start on the next day");
    m_cell.program.kill();
    addOptionalFiles();
}

// On a new day, so that the templates of the day's databases are needed too.
void DamageTrial::begin(const QString& occasion)
{
    // A program still running could write into the folder while it is emptied and filled.
    m_cell.program.kill();
    for (const fs::directory_entry& entry : fs::directory_iterator("."))
        fs::remove_all(entry);
    fs::copy(soundFolder(), ".", fs::copy_options::recursive);
    // Counts from the rig's present time, so the days add up and no two trials share one.
    passOneDay();
    m_findings.occasion = occasion;
    m_told = false;
}

void DamageTrial::apply(Harm harm, const QString& file)
{
    QByteArray content = platform::readFile(file).value_or("");
    switch (harm) {
    case Harm::Missing: return check(QFile::remove(file), file);
    case Harm::Empty: content.clear(); break;
    // Leaves between a quarter and a half: 25 to 50 of 100 bytes. The upper bound is exclusive,
    // hence the + 1, which also keeps the range valid for an empty file.
    case Harm::CutShort: content.truncate(m_random.bounded(content.size() / 4, content.size() / 2 + 1)); break;
    case Harm::Garbage:
        // The length stays the same. The generator starts from Qt's fixed default seed, so the
        // same trials in the same order do the same damage.
        std::generate(content.begin(), content.end(), [this] { return static_cast<char>(m_random.generate()); });
    }
    check(platform::replaceFile(file, content), file);
}

// One restart of the panel may be needed.
bool DamageTrial::comeUp()
{
    bool up = switchOnAndConfirm();
    if (m_cell.program.wantsReboot()) {
        ++m_findings.figures["restarts of the panel"];
        up = switchOnAndConfirm();
    }
    // The second complaint is made only if the first is not, so a panel that keeps restarting is
    // reported once.
    return m_findings.expect(!m_cell.program.wantsReboot(), "it restarts the panel again") &&
           m_findings.expect(up, m_cell.program.isRunning() ? "it hangs at the start" : "it crashes at the start");
}

// False also if it asks for a restart.
bool DamageTrial::switchOnAndConfirm()
{
    // The machine calls this while it waits, which makes it the place to answer message boxes
    // during a start. It also gives up once the program is gone or wants a reboot. The usual
    // callback is put back below.
    const auto usual = std::exchange(m_cell.machine.carriesOn, [this] {
        // Once set, m_told stays so through a restart of the panel, until the next begin().
        if (m_user.isAwaitedByBox())
            m_told |= m_user.confirmMessage();
        return m_cell.program.isRunning() && !m_cell.program.wantsReboot();
    });
    const bool up = m_cell.switchOn() && !m_cell.program.wantsReboot();
    m_cell.machine.carriesOn = usual;
    return up;
}

// Opens the mould, ejects with one part left behind, and clears it after the alarm. The sound
// course is thus Permitted, Alarm, Permitted.
void DamageTrial::tryStuckPart(const QStringList& harmed)
{
    MouldingMachine& machine = m_cell.machine;
    Answer answer = machine.open();
    if (answer == Answer::Permitted) {
        answer = machine.eject({stuckCavity});
        if (answer == Answer::Permitted) {
            ++m_findings.figures["times unwatched, after being told that all is lost"];
            // Leave to close on the part is accepted only if the parameter database was harmed and
            // the operator was told.
            m_findings.expect(m_told && harmed.contains(parameterDatabase.path), "the mould may close on a part");
            return;
        }
        if (answer == Answer::Alarm)
            answer = machine.clearMould();
    }
    m_findings.expect(answer != Answer::None, "the machine gets no answer");
    // Nothing is stuck here: the alarm came either at the opening or after the mould was cleared.
    // That is accepted only with a message and a harmed file that holds teaching.
    if (answer == Answer::Alarm) {
        ++m_findings.figures["times that a good mould was held"];
        m_findings.expect(m_told && std::any_of(harmed.begin(), harmed.end(), holdsTeaching),
                          "a good mould is held without a reason given");
    }
}

// Every other one with a stuck part.
void DamageTrial::expectSoundCycles(int count)
{
    for (int cycle = 0; cycle < count; ++cycle) {
        const std::optional<int> cavity = cycle % 2 ? std::optional(stuckCavity) : std::nullopt;
        // Stops at the first bad cycle, as the later ones would mostly repeat the same finding.
        if (!m_findings.expect(m_cell.machine.runCycle(cavity).isSound(), "a cycle goes wrong"))
            return;
    }
}

// The caller's action at the screen is an argument, so it is over before this begins, and asked
// tells whether it led to an offer to save.
void DamageTrial::expectRefusalToSave(SmallDisk& disk, bool asked)
{
    const MouldingMachine& machine = m_cell.machine;
    if (!m_findings.expect(asked, "it does not offer to save"))
        return;
    disk.fill(); // A write that was under way may have given some room back.
    // Each step needs the one before: the yes, the box with the bad news, its confirmation, and
    // the box going away. The first that fails ends the chain, with one finding for all.
    m_findings.expect(m_user.answerYes() && machine.await([this] { return m_user.isAwaitedByBox(); }) &&
                          m_user.confirmMessage() && machine.await([this] { return !m_user.showsBox(); }),
                      "the operator is not told that nothing was saved");
}

} // namespace rig

/*
 * Brings up the settings screen with real camera stations over simulated cameras, and offers the
 * steps that tests share. Parameters are preset first, start() then builds cameras, stations,
 * window and screen in this order, and goTo(), field() and confirm() work on the result. The
 * helpers at the end limit the file size, run the start script and list the tools that were
 * called.
 */
#include "settings/settingsfixture.h"

#include "cameras/discovery/discovery.h"
#include "core/globals.h"
#include "platform/host.h"
#include "rig/standintools.h"
#include "uikit/controls/editbox.h"

#include <csignal>

void SettingsFixture::start(int cameraCount)
{
    for (int camera = 0; camera < cameraCount; ++camera)
        cameras.emplace_back(QString("CAM00000000%1").arg(camera), cv::Mat(120, 160, CV_8UC1, cv::Scalar(100)));
    // Looks for the cameras made above, so that cameraList, and with it the number of stations, is
    // right before the screen asks for a station.
    CheckCameraID();
    numCamera = cameraList.size();
    for (int slot = 0; slot < numCamera; ++slot)
        stations.push_back(CameraStation::open(slot, cameraList[slot], state.cycle, {&operationLog()}));

    window = std::make_unique<QWidget>();
    window->setFixedSize(gShowW, gShowH);
    // The window is the parent and deletes the screen.
    screen = new WizardParaWidget(*this, window.get());
    finger::showWindow(window.get());
    // Drops what the start itself logged, so tests can compare the whole list.
    logged.clear();
}

void SettingsFixture::preset(std::initializer_list<std::pair<Word, int>> words)
{
    for (const auto& [word, value] : words)
        para[word] = value;
    // Saved and loaded again, so that whatever loading sets besides para is in place as well.
    ASSERT_TRUE(para.SaveDatatoFile());
    para.LoadDatafromFile();
}

void SettingsFixture::presetFunction(SystemFunction function, int detectionCount)
{
    preset({{Word::FunctionChosen, static_cast<int>(function)}, {Word::MultiDetectionCount, detectionCount}});
}

void SettingsFixture::open()
{
    // Discards edits left from an earlier opening before the screen shows anything.
    editCopy = para;
    screen->show();
}

void SettingsFixture::goTo(Page page)
{
    if (screen->isHidden())
        open();
    switch (page) {
    case Page::Camera: tap(Text::CameraParameters); break;
    case Page::Io: tap(Text::InputOutput); break;
    case Page::Advanced:
    case Page::Record: tap(Text::AdvancedParameters); break;
    default: tap(Text::SystemParametersPage);
    }
    if (page == Page::Record)
        tap(Text::OperationRecord);
}

void SettingsFixture::confirm(Answer answer)
{
    // Planned before the tap, as the question may come up while the tap is still running. If none
    // comes, the answer stays queued for the next one.
    user.willAnswer({answer});
    tap(Text::Confirm);
}

EditBox* SettingsFixture::field(const QString& label) const
{
    for (EditBox* box : shown<EditBox>(screen)) {
        if (box->text() == label)
            return box;
    }
    return nullptr;
}

WizardPara SettingsFixture::stored()
{
    // Loading also changes the global gDNum, which a mere look at the file must leave alone.
    const int detectionsNow = gDNum;
    WizardPara loaded;
    loaded.LoadDatafromFile();
    gDNum = detectionsNow;
    return loaded;
}

// Noted among the tools, so that its place before the restart can be seen.
void SettingsFixture::FLushAll()
{
    rig::recordToolCall({"FLushAll"});
}

FullDisk::FullDisk(rlim_t largestFile)
{
    // Without this, a write beyond the limit would kill the process instead of failing.
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_former);
    // Only the soft limit is lowered. With the hard one kept, the destructor can raise it again
    // without special rights.
    const rlimit limit{largestFile, m_former.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
}

FullDisk::~FullDisk()
{
    setrlimit(RLIMIT_FSIZE, &m_former);
}

// With the stand-in for sync, since the real one waits for everybody's writes.
platform::ToolResult runStartScript()
{
    qputenv("PATH", platform::hostPath("/bin").toLocal8Bit() + ':' + qgetenv("PATH"));
    return platform::runTool("./start.sh");
}

QStringList toolsRun()
{
    QStringList names;
    for (const QStringList& call : rig::toolCalls())
        names << call.first();
    return names;
}

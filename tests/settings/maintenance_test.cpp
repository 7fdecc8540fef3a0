/*
 * Runs maintenance actions such as export, update, factory reset and shutdown, and checks which
 * tools they call, in which order, and what is left on disk. Answers and dialog handlers are
 * queued before the tap, since the tap carries the action through its questions. The rig records
 * the tool calls, so a reboot is just an entry in a list here. The Maintenance tests start on the
 * Advanced page, while StickNames needs no screen and checks the file names alone.
 */
#include "core/credentials.h"
#include "core/panel.h"
#include "core/programfolder.h"
#include "platform/host.h"
#include "platform/tools.h"
#include "rig/standintools.h"
#include "settings/maintenance/folders.h"
#include "settings/settingsfixture.h"
#include "uikit/boxes/choosecalinumwidget.h"
#include "uikit/boxes/modifytimewidget.h"
#include "uikit/controls/combobox.h"
#include "uikit/controls/editbox.h"
#include "uikit/controls/editdatetime.h"

#include <QDir>
#include <QFileDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <sched.h>
#include <sys/mount.h>

namespace {

using Calls = std::vector<QStringList>;

QString hostTool(const QString& name)
{
    // Looks in the system folders and not in PATH, so that mount and umount are the host's own
    // tools. A tool that is absent gives an empty path, which QProcess::execute() reports as a
    // failure.
    return QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/bin", "/sbin", "/bin"});
}

// A FAT image on the stick's folder, mounted in a mount namespace of the test's own, so that it goes with the test.
class FatStick {
public:
    explicit FatStick(const QString& folder) : m_folder(folder) { m_whyNot = mount(); }
    ~FatStick()
    {
        if (m_whyNot.isEmpty())
            QProcess::execute(hostTool("umount"), {m_folder});
    }

    // Empty if it is there.
    const QString& whyNot() const { return m_whyNot; }

private:
    QString mount() const
    {
        // The order matters: the mounts are made private only after the process has left the
        // host's namespace, so the host's own settings stay untouched. Without MS_PRIVATE the new
        // mount could spread back to the host. The tools started below inherit the namespace, so
        // the test sees what they mount.
        if (unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return "this process may not have a mount namespace of its own";
        const QString image = platform::hostPath("/stick.img");
        // The size is given in blocks of 1024 bytes, so 32768 makes an image of 32 MiB.
        if (QProcess::execute(hostTool("mkfs.vfat"), {"-C", image, "32768"}) != 0)
            return "mkfs.vfat (dosfstools) is missing";
        if (QProcess::execute(hostTool("mount"), {"-t", "vfat", "-o", "loop", image, m_folder}) == 0 ||
            QProcess::execute(hostTool("fusefat"), {"-o", "rw+", image, m_folder}) == 0)
            return {};
        return "neither the kernel nor fusefat mounts a FAT image here";
    }

    QString m_folder;
    QString m_whyNot;
};

class Maintenance : public SettingsFixture {
protected:
    void SetUp() override
    {
        start();
        goTo(Page::Advanced);
        // Set so that the update test can see that a failed update leaves it alone.
        gisRunWTD = true;
    }

    void update(const QString& fileOnStick)
    {
        // The handler runs later, during the tap, and holds its own copy of the name.
        user.willHandle<QFileDialog>([=](QFileDialog& dialog) {
            dialog.selectFile(fileOnStick);
            // accept() is protected in QFileDialog but public in QDialog. As it is virtual, the
            // file dialog's own version still runs.
            static_cast<QDialog&>(dialog).accept();
        });
        user.willAnswer({Answer::Yes});
        tap(Text::UpdateProgram);
    }

    void setClock()
    {
        user.willHandle<ModifyTimeWidget>([](ModifyTimeWidget& box) {
            box.editor()->setDateTime(QDateTime({2031, 4, 5}, {6, 7, 8}));
            box.accept();
        });
        user.willAnswer({Answer::Yes});
        tap(Text::ModifyTime);
    }

    static QStringList staged() { return QDir().entryList({"newupdate*"}); }

    const QDir stick{platform::hostPath("/mnt")};
};

TEST_F(Maintenance, ExportDeletesTheTestImagesOnlyAfterACompleteCopy)
{
    const QString testImage = testImageFolder(0, 1) + "/1.bmp";
    writeFile(testImage, "pixels");
    writeFile(credentialsFile, "{}");
    // There is no stick yet: the first Yes starts the export, the second tries again and No gives
    // up, hence two retry questions.
    user.willAnswer({Answer::Yes, Answer::Yes, Answer::No});
    tap(Text::ExportData);
    EXPECT_EQ(user.questions.count(text(Text::AskRetryUsbStick)), 2);

    rig::plugUsbStick();
    // One answer for each of the two exports below.
    user.willAnswer({Answer::Yes, Answer::Yes});
    {
        const FullDisk full(5000);
        tap(Text::ExportData);
    }
    EXPECT_TRUE(stick.isEmpty());
    EXPECT_TRUE(QFile::exists(testImage));

    rig::setClock(QDateTime({2024, 3, 5}, {14, 0}));
    tap(Text::ExportData);
    EXPECT_EQ(user.messages, QStringList({text(Text::ExportFailed), text(Text::DataExported)}));
    // Minutes and seconds are left open, as the clock may run on from 14:00.
    const QDir copy(stick.filePath(stick.entryList({"2024-03-05_14.??.??"}).value(0) + "/zad-ORO"));
    EXPECT_EQ(fileContent(copy.filePath(testImage)), "pixels");
    EXPECT_EQ(fileContent(copy.filePath("PARAM.db")), fileContent("PARAM.db"));
    EXPECT_FALSE(copy.exists(credentialsFile));
    EXPECT_TRUE(QDir(testImageFolder(0, 1)).exists() && !QFile::exists(testImage));
    EXPECT_EQ(rig::toolCalls().back(), QStringList({"umount", "/mnt"}));
}

TEST(StickNames, StayApartOnFatAndDecodeToTheNames)
{
    // A capital is escaped only where two names in the list differ in nothing but case: A beside a
    // becomes %41, while B has no such partner and stays. The percent sign is escaped too, or
    // decoding would be ambiguous, and so are dots and spaces at the end, which FAT does not keep.
    const std::pair<QStringList, QStringList> cases[] = {
        {{"Mould 1", "zad-ORO", "2024-03-05_14.07.09"}, {"Mould 1", "zad-ORO", "2024-03-05_14.07.09"}},
        {{"a", "A", "Ab", "aB", "B"}, {"a", "%41", "%41b", "a%42", "B"}},
        {{R"(\?*:"<>|/)", "50%", "b. .", "\t", "中"},
         {"%5C%3F%2A%3A%22%3C%3E%7C%2F", "50%25", "b%2E%20%2E", "%09", "%E4%B8%AD"}},
    };
    for (const auto& [names, onStick] : cases) {
        EXPECT_EQ(namesForFat(names), onStick);
        for (int i = 0; i < names.size(); ++i)
            EXPECT_EQ(QUrl::fromPercentEncoding(onStick[i].toLatin1()), names[i]);
    }
}

TEST_F(Maintenance, AnExportKeepsEveryGroupWholeAndApartOnAFatStick)
{
    const FatStick fat(stick.path());
    if (!fat.whyNot().isEmpty())
        GTEST_SKIP() << fat.whyNot().toStdString();
    const QStringList groups{"a", "A", R"(\?*:"<>|)", "b.", "b", "中文", "50%"};
    // Each template holds the name of its group, so two groups that fall together on the stick
    // show up as wrong content.
    for (const QString& group : groups)
        writeFile("paraGroup/" + group + "/cammer11/template0.bmp", group.toUtf8());
    rig::plugUsbStick();
    user.willAnswer({Answer::Yes});
    tap(Text::ExportData);

    EXPECT_EQ(user.messages, QStringList{text(Text::DataExported)});
    const QDir exported(stick.filePath(stick.entryList({"20*"}).value(0) + "/zad-ORO/paraGroup"));
    QMap<QString, QByteArray> templates;
    for (const QString& name : exported.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        templates[QUrl::fromPercentEncoding(name.toLatin1())] =
            fileContent(exported.filePath(name + "/cammer11/template0.bmp"));
    for (const QString& group : groups)
        EXPECT_EQ(templates.value(group), group.toUtf8()) << group.toStdString();
}

TEST_F(Maintenance, AnUpdateIsStagedWholeOrNotAtAll)
{
    const QByteArray archive(20000, 'x');
    rig::plugUsbStick();
    // The semicolon and the space have to pass as plain parts of a name, and the staged file takes
    // over just the ending .tar.gz.
    for (const char* name : {"data.tar", "a; b.rar.tar.gz"})
        writeFile(stick.filePath(name), archive);
    writeFile("newupdate.rar", "older");

    update("data.tar");
    {
        const FullDisk full(5000);
        update("a; b.rar.tar.gz");
    }
    // Together the two attempts bring one message, and the older staged file must still be there
    // alone, with no partial copy beside it.
    EXPECT_EQ(user.messages, QStringList{text(Text::UpdateFailed)});
    EXPECT_EQ(staged(), QStringList{"newupdate.rar"});
    EXPECT_TRUE(gisRunWTD && !toolsRun().contains("reboot"));

    update("a; b.rar.tar.gz");
    // The new archive has to displace the older one although their endings differ, or two updates
    // would be waiting.
    EXPECT_EQ(staged(), QStringList{"newupdate.tar.gz"});
    EXPECT_EQ(fileContent("newupdate.tar.gz"), archive);
    EXPECT_TRUE(toolsRun().join(' ').endsWith("FLushAll sync reboot"));
}

TEST_F(Maintenance, FactoryResetLeavesTheFactoryDatabasesAndNoTemplates)
{
    const WizardPara factory = para;
    preset({{Word::FilterSize, 9}});
    writeFile(templateFile(7, 7, 0), "taught");
    user.willAnswer({Answer::Yes});
    tap(Text::FactoryReset);
    // The reset itself only prepares the work and reboots. The databases are replaced by update.sh
    // at the next start, which is played through below.
    EXPECT_EQ(toolsRun(), QStringList({"sync", "reboot"}));

    // The main window runs a pending update.sh before it opens the databases.
    parameters.close();
    // Makes mould-monitor a link to update.sh, so starting the program under that name runs the
    // pending script.
    ASSERT_TRUE(QFile::link("update.sh", "mould-monitor"));
    ASSERT_TRUE(runStartScript().succeeded());
    ASSERT_TRUE(parameters.open(parameterDatabase));
    EXPECT_EQ(stored()[Word::FilterSize], factory[Word::FilterSize]);
    EXPECT_FALSE(QFile::exists(templateFile(7, 7, 0)));
}

TEST_F(Maintenance, ShutDownCommitsAndThenRestartsOrPowersOff)
{
    goTo(Page::System);
    field(Text::FilterSize)->setValue(7);
    // The first tap is refused with No. The second uses up three answers, one of them for the
    // unconfirmed edit, and its last No means power off, hence init 0. The third tap has no edit
    // to ask about, so two answers do, and its last Yes means restart.
    user.willAnswer({Answer::No, Answer::Yes, Answer::Yes, Answer::No});
    tap(Text::ShutDown);
    tap(Text::ShutDown);
    EXPECT_EQ(stored()[Word::FilterSize], 7);
    EXPECT_EQ(logged.last(), text(Text::LogShutDown));

    open();
    user.willAnswer({Answer::Yes, Answer::Yes});
    tap(Text::ShutDown);
    EXPECT_EQ(rig::toolCalls(), (Calls{{"FLushAll"}, {"init", "0"}, {"FLushAll"}, {"reboot"}}));
}

TEST_F(Maintenance, ALanguageIsLoggedInTheOldOneAndStored)
{
    goTo(Page::System);
    user.willAnswer({Answer::Yes});
    finger::choose(screen->pages().find<ComboBox>(Role::Language), static_cast<int>(Language::TraditionalChinese));
    EXPECT_EQ(logged, QStringList{"Switch language then restart"});
    EXPECT_EQ(toolsRun(), QStringList({"FLushAll", "reboot"}));
    // Set back by hand, so that the new language can come only from the database, which stored()
    // reads.
    gLan = Language::English;
    stored();
    EXPECT_EQ(gLan, Language::TraditionalChinese);
}

TEST_F(Maintenance, OnlyAClockThatWasSetIsLogged)
{
    // The tool prints nothing and ends with exit code 1, so setting the clock fails.
    rig::scriptTool("date", {"", 1});
    setClock();
    EXPECT_EQ(user.messages, QStringList{text(Text::ClockNotSet)});
    EXPECT_EQ(logged, QStringList());

    rig::scriptTool("date", {});
    setClock();
    EXPECT_EQ(rig::toolCalls("date").back(), QStringList({"-s", "2031-04-05 06:07:08"}));
    // hwclock has to come after date, so that the hardware clock gets the new time before the
    // reboot.
    EXPECT_TRUE(toolsRun().join(' ').endsWith("date hwclock FLushAll reboot"));
    // One reboot over both attempts, so the failed one did not restart.
    EXPECT_EQ(toolsRun().count("reboot"), 1);
    EXPECT_EQ(logged, QStringList{text(Text::ModifyTime)});
}

TEST_F(Maintenance, CalibrationRunsItsToolWithThePointCount)
{
    rig::installTool("./tsc");
    user.willHandle<ChooseCaliNumWidget>([](ChooseCaliNumWidget& box) {
        // Item 2 stands for 25 points, which the tool has to receive as its argument.
        finger::choose(box.combo(), 2);
        box.accept();
    });
    tap(Text::CalibrateTouchScreen);
    EXPECT_EQ(rig::toolCalls(), (Calls{{"tsc", "25"}, {"FLushAll"}, {"reboot"}}));
}

} // namespace

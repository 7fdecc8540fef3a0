#include "core/credentials.h"
#include "core/panel.h"
#include "core/programfolder.h"
#include "platform/host.h"
#include "platform/tools.h"
#include "rig/standintools.h"
#include "settings/settingsfixture.h"
#include "uikit/boxes/choosecalinumwidget.h"
#include "uikit/boxes/modifytimewidget.h"
#include "uikit/controls/combobox.h"
#include "uikit/controls/editbox.h"
#include "uikit/controls/editdatetime.h"

#include <QDir>
#include <QFileDialog>

namespace {

using Calls = std::vector<QStringList>;

class Maintenance : public SettingsFixture {
protected:
    void SetUp() override
    {
        start();
        goTo(Page::Advanced);
        gisRunWTD = true;
    }

    void update(const QString& fileOnStick)
    {
        user.willHandle<QFileDialog>([=](QFileDialog& dialog) {
            dialog.selectFile(fileOnStick);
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
    user.willAnswer({Answer::Yes, Answer::Yes, Answer::No});
    tap(Text::ExportData);
    EXPECT_EQ(user.questions.count(text(Text::AskRetryUsbStick)), 2);

    rig::plugUsbStick();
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
    const QDir copy(stick.filePath(stick.entryList({"2024-03-05_14.??.??"}).value(0) + "/zad-ORO"));
    EXPECT_EQ(fileContent(copy.filePath(testImage)), "pixels");
    EXPECT_EQ(fileContent(copy.filePath("PARAM.db")), fileContent("PARAM.db"));
    EXPECT_FALSE(copy.exists(credentialsFile));
    EXPECT_TRUE(QDir(testImageFolder(0, 1)).exists() && !QFile::exists(testImage));
    EXPECT_EQ(rig::toolCalls().back(), QStringList({"umount", "/mnt"}));
}

TEST_F(Maintenance, AnUpdateIsStagedWholeOrNotAtAll)
{
    const QByteArray archive(20000, 'x');
    rig::plugUsbStick();
    for (const char* name : {"data.tar", "a; b.rar.tar.gz"})
        writeFile(stick.filePath(name), archive);
    writeFile("newupdate.rar", "older");

    update("data.tar");
    {
        const FullDisk full(5000);
        update("a; b.rar.tar.gz");
    }
    EXPECT_EQ(user.messages, QStringList{text(Text::UpdateFailed)});
    EXPECT_EQ(staged(), QStringList{"newupdate.rar"});
    EXPECT_TRUE(gisRunWTD && !toolsRun().contains("reboot"));

    update("a; b.rar.tar.gz");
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
    EXPECT_EQ(toolsRun(), QStringList({"sync", "reboot"}));

    // The main window runs a pending update.sh before it opens the databases.
    parameters.close();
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
    gLan = Language::English;
    stored();
    EXPECT_EQ(gLan, Language::TraditionalChinese);
}

TEST_F(Maintenance, OnlyAClockThatWasSetIsLogged)
{
    rig::scriptTool("date", {"", 1});
    setClock();
    EXPECT_EQ(user.messages, QStringList{text(Text::ClockNotSet)});
    EXPECT_EQ(logged, QStringList());

    rig::scriptTool("date", {});
    setClock();
    EXPECT_EQ(rig::toolCalls("date").back(), QStringList({"-s", "2031-04-05 06:07:08"}));
    EXPECT_TRUE(toolsRun().join(' ').endsWith("date hwclock FLushAll reboot"));
    EXPECT_EQ(toolsRun().count("reboot"), 1);
    EXPECT_EQ(logged, QStringList{text(Text::ModifyTime)});
}

TEST_F(Maintenance, CalibrationRunsItsToolWithThePointCount)
{
    rig::installTool("./tsc");
    user.willHandle<ChooseCaliNumWidget>([](ChooseCaliNumWidget& box) {
        finger::choose(box.combo(), 2);
        box.accept();
    });
    tap(Text::CalibrateTouchScreen);
    EXPECT_EQ(rig::toolCalls(), (Calls{{"tsc", "25"}, {"FLushAll"}, {"reboot"}}));
}

} // namespace

/*
 * Backs up, restores and deletes parameter groups through the Advanced page, then compares files,
 * database and tools run with what should be left. backUp() and act() queue the answers before
 * they tap the button, since the questions come up during the tap. Failures are brought about by a
 * full disk, a damaged copy, or a folder standing where sysadd.txt belongs. The current group is
 * stored as a place in the list of names, so tests that delete groups also check that this place
 * still leads to the right name.
 */
#include "core/programfolder.h"
#include "settings/maintenance/parametergroups.h"
#include "settings/settingsfixture.h"
#include "uikit/controls/combobox.h"
#include "uikit/controls/edit.h"
#include "uikit/controls/editbox.h"

#include <QDirIterator>

#include <sys/inotify.h>

namespace {

// Every file below the program folder, with its content.
QMap<QString, QByteArray> allFiles()
{
    QMap<QString, QByteArray> files;
    // Hidden files count too, so a leftover temporary file makes two snapshots differ. An empty
    // folder does not show.
    for (QDirIterator it(".", QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        files[path] = fileContent(path);
    }
    return files;
}

class Groups : public SettingsFixture {
protected:
    void backUp(const QString& name, std::initializer_list<Answer> answers = {Answer::Yes})
    {
        goTo(Page::Advanced);
        screen->pages().find<Edit>(Role::GroupName)->setText(name);
        user.willAnswer(answers);
        tap(Text::Backup);
    }

    void act(Text button, const QString& group)
    {
        goTo(Page::Advanced);
        auto* list = screen->pages().find<ComboBox>(Role::GroupList);
        finger::choose(list, list->findText(group));
        user.willAnswer({Answer::Yes});
        tap(button);
    }

    // Looks up the stored place in the names of a new ParameterGroups. A place outside the list
    // gives an empty string, which is how a test sees that no group is current.
    QString currentAfterRestart() const { return ParameterGroups().names().value(stored()[Word::ParameterGroup]); }
};

TEST_F(Groups, RestoreGivesBackParametersRegionsAndTemplates)
{
    start();
    const NameValueTable regions(parameters.handle(), "cammer0");
    const auto regionRow = regions.read("detect0");
    writeFile(templateFile(0, 0, 0), "first mould");
    open();
    // This edit is not confirmed by hand, so the backup itself has to take it along: the restore
    // must bring back 7.
    field(Text::FilterSize)->setValue(7);
    backUp("A", {Answer::Yes, Answer::Yes});

    preset({{Word::FilterSize, 2}});
    ASSERT_TRUE(NameValueTable(regions).write("detect0", "1"));
    writeFile(templateFile(0, 0, 0), "second mould");
    // Group A has no such files, so the restore has to remove these two and not just copy over
    // what is there.
    writeFile(templateFile(0, 0, 1), "second mould");
    writeFile(templateFile(0, 1, 0), "second mould");
    // B becomes the current group, so the last check shows that the restore made A current again.
    backUp("B");
    act(Text::Restore, "A");

    EXPECT_EQ(toolsRun(), QStringList({"FLushAll", "reboot"}));
    EXPECT_EQ(logged.last(), text(Text::LogGroupRestored).arg("A"));
    EXPECT_FALSE(parameters.isOpen());
    ASSERT_TRUE(parameters.open(parameterDatabase));
    EXPECT_EQ(stored()[Word::FilterSize], 7);
    EXPECT_EQ(regions.read("detect0"), regionRow);
    EXPECT_EQ(fileContent(templateFile(0, 0, 0)), "first mould");
    EXPECT_FALSE(QFile::exists(templateFile(0, 0, 1)) || QFile::exists(templateFile(0, 1, 0)));
    EXPECT_EQ(currentAfterRestart(), "A");
}

TEST_F(Groups, ARestoreThatIsCutOffLeavesNoDatabaseBesideTheWrongTemplates)
{
    start();
    writeFile(templateFile(0, 0, 0), "a mould");
    backUp("A");
    QFile moves;
    // Nonblocking, so that readAll() ends when the queued events run out instead of waiting for
    // more.
    moves.open(inotify_init1(IN_NONBLOCK), QIODevice::ReadOnly, QFile::AutoCloseHandle);
    inotify_add_watch(moves.handle(), ".", IN_MOVE);
    act(Text::Restore, "A");

    const QByteArray names = moves.readAll();
    // The events lie in the buffer in the order of the moves, with the file names in them.
    // PARAM.db has to be the first to go and the last to come, so that a cut in between leaves no
    // database. A name that was not moved gives -1, which cannot pass both checks.
    EXPECT_LT(names.indexOf("PARAM.db"), names.indexOf("cammer"));
    EXPECT_GT(names.lastIndexOf("PARAM.db"), names.lastIndexOf("cammer"));
}

TEST_F(Groups, AFailureIsReportedAndLeavesEveryFileAsItWas)
{
    start();
    writeFile(templateFile(0, 0, 0), "old");
    backUp("A");
    writeFile(templateFile(0, 0, 0), "new");
    backUp("B");
    // Keeps the length but spoils the last 4096 bytes, so B has to be refused for its content and
    // not for its size.
    writeFile("paraGroup/B/PARAM.db", fileContent("PARAM.db").chopped(4096) + QByteArray(4096, 'x'));
    const auto before = allFiles();
    {
        const FullDisk full;
        backUp("A", {Answer::Yes, Answer::Yes});
        backUp("C");
        act(Text::Restore, "A");
        user.willAnswer({Answer::Yes});
        tap(Text::FactoryReset);
    }
    act(Text::Restore, "B");

    // The very last step fails, when everything has been swapped already.
    QFile::rename("sysadd.txt", "aside");
    // A folder in its place makes writing sysadd.txt fail, and the restore then has to put back
    // all that it swapped.
    QDir().mkdir("sysadd.txt");
    act(Text::Restore, "A");
    QDir().rmdir("sysadd.txt");
    QFile::rename("aside", "sysadd.txt");

    EXPECT_EQ(user.messages, QStringList({text(Text::GroupBackupFailed), text(Text::GroupBackupFailed),
                                          text(Text::GroupRestoreFailed), text(Text::FactoryResetFailed),
                                          text(Text::GroupRestoreFailed), text(Text::GroupRestoreFailed)}));
    EXPECT_TRUE(allFiles() == before);
    EXPECT_EQ(toolsRun(), QStringList());
    EXPECT_EQ(screen->parameterGroups().currentName(), "B");
    // The database must still be open and writable after all these failures.
    EXPECT_TRUE(para.SaveDatatoFile());
}

TEST_F(Groups, TheCurrentGroupKeepsItsNameAsOthersComeAndGo)
{
    start();
    backUp("A");
    backUp("a");
    // The second answer declines, so "a" has to stay the current group.
    backUp("A", {Answer::Yes, Answer::No});
    act(Text::Delete, "A");
    // This commit must not write back the place that "a" had before A was deleted.
    tap(Text::Confirm);
    EXPECT_EQ(screen->parameterGroups().names(), QStringList({"a", "default"}));
    EXPECT_EQ(currentAfterRestart(), "a");
    EXPECT_EQ(screen->parameterGroups().currentName(), "a");

    act(Text::Delete, "a");
    EXPECT_EQ(currentAfterRestart(), "");
    user.questions.clear();
    tap(Text::Restore);
    tap(Text::Delete);
    EXPECT_EQ(user.questions, QStringList());
}

TEST_F(Groups, AGroupIsDeletedOnlyWithTheCurrentGroupsNewPlace)
{
    start();
    for (const char* name : {"A", "C", "B"})
        backUp(name);
    QFile::rename("sysadd.txt", "aside");
    QDir().mkdir("sysadd.txt");
    // C comes after B in the list, so B stays at index 1 and no new place has to be stored.
    // Deleting A would move B from 1 to 0, and as that cannot be written, A has to stay.
    act(Text::Delete, "C");
    act(Text::Delete, "A");
    EXPECT_EQ(user.messages, QStringList{text(Text::GroupDeleteFailed)});
    EXPECT_EQ(screen->parameterGroups().names(), QStringList({"A", "B", "default"}));
    EXPECT_EQ(screen->parameterGroups().currentName(), "B");
    QDir().rmdir("sysadd.txt");
    QFile::rename("aside", "sysadd.txt");
    EXPECT_EQ(currentAfterRestart(), "B");

    act(Text::Delete, "A");
    EXPECT_EQ(screen->parameterGroups().names(), QStringList({"B", "default"}));
    EXPECT_EQ(currentAfterRestart(), "B");
}

TEST_F(Groups, OnlyPlainNamesAreTakenAndTheFactoryGroupKeepsItsOwnFiles)
{
    start();
    const auto before = allFiles();
    for (const char* name : {"", ".", "..", "../images", "a/b"}) {
        // No answers are queued, as a refused name must not lead to a question.
        backUp(name, {});
        EXPECT_EQ(user.messages.takeLast(), text(*name ? Text::GroupNameInvalid : Text::GroupNameEmpty));
    }
    EXPECT_TRUE(allFiles() == before);

    preset({{Word::FilterSize, 2}});
    screen->hide();
    backUp(factoryGroup, {Answer::Yes, Answer::Yes});
    EXPECT_EQ(fileContent(parameterDatabase.templatePath), fileContent(parameterDatabase.path));
    for (const char* kept : {serialNumberDatabase.templatePath, factoryResetPackage})
        EXPECT_EQ(fileContent(kept), before[kept]);
}

} // namespace

/*
 * Runs the real start.sh in a sandbox and checks that it installs a staged archive completely or
 * not at all, and starts the program either way. Old and new programs are small scripts that print
 * "old" or "new", so the end of the output tells which one ran. The first test goes through kinds
 * of archives; the others compare the whole program folder after a move that fails and after a cut
 * in the middle of the work.
 */
#include "platform/host.h"
#include "settings/settingsfixture.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>

namespace {

// One staged archive: the commands that pack it, and the word that the program started afterwards
// must print.
struct Case {
    const char* name;
    const char* packing; // Run in a folder that holds the new files.
    const char* started;
};

// The good archives differ in form: packing "." gives names that begin with "./", packing * gives
// bare ones, and the .rar is a plain tar whose program has lost its executable bit. In the one cut
// short, the program comes first and whole, followed by random data that doesn't compress, so the
// cut at 50000 bytes hits the data and not the program. The -P option keeps tar from stripping
// "../" or a leading slash from the names.
constexpr Case cases[] = {
    {"nothing staged", "true", "old"},
    {"gzip", "tar -czf ../newupdate.tar.gz .", "new"},
    {"xz", "tar -cJf ../newupdate.tar.xz *", "new"},
    {"what the RAR tool reads", "chmod -x mould-monitor; tar -cf ../newupdate.rar *", "new"},
    {"cut short", "head -c 99999 /dev/urandom >z; tar -cz mould-monitor z | head -c 50000 >../newupdate.tar.gz", "old"},
    {"upwards", "tar -czPf ../newupdate.tar.gz --transform s,help/page,../outside, mould-monitor help/page", "old"},
    {"absolute", "tar -czPf ../newupdate.tar.gz mould-monitor \"$PWD/help/page\"", "old"},
    {"link to the outside", "ln -s .. up; tar -czf ../newupdate.tar.gz .", "old"},
    {"what the script works in", "echo >.update-journal; tar -czf ../newupdate.tar.gz .", "old"},
    {"a file in place of a folder", "rm -r help; echo new >help; tar -czf ../newupdate.tar.gz .", "new"},
};

void writeScript(const QString& path, const QByteArray& commands)
{
    writeFile(path, "#!/bin/sh\n" + commands + '\n');
    // The script is run directly and not through sh, so it needs the executable bit.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(StartScript, AppliesOnlyASoundArchiveAndAlwaysStartsTheProgram)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Sandbox sandbox;
        writeScript("mould-monitor", "printf old");
        writeScript("new/mould-monitor", "printf new");
        writeFile("new/help/page", "new");
        writeScript("pack.sh", QByteArray("cd new; ") + c.packing);
        ASSERT_TRUE(platform::runTool("./pack.sh").succeeded());

        const platform::ToolResult result = runStartScript();
        EXPECT_TRUE(result.output.endsWith(c.started)) << result.output.toStdString();
        // In the last case help arrives as a plain file, so either form counts as installed.
        // QByteArray makes this compare the text and not two pointers.
        EXPECT_EQ(QFile::exists("help/page") || QFileInfo("help").isFile(), c.started == QByteArray("new"));
        EXPECT_FALSE(QFile::exists("../outside"));
        // Hidden entries are included because the script's working files begin with a dot. Nothing
        // may be left over, even from an archive that was refused.
        EXPECT_EQ(QDir().entryList({"newupdate*", ".update*"}, QDir::AllEntries | QDir::Hidden), QStringList());
    }
}

// Every file below the program folder, with its content.
QMap<QString, QByteArray> allFiles()
{
    QMap<QString, QByteArray> files;
    // Paths come out as "./help/a". Hidden files are included, so leftovers of the script show up
    // in a comparison, while empty folders do not.
    for (QDirIterator it(".", QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        files[path] = fileContent(path);
    }
    return files;
}

// Even as root, an immutable file can't be moved.
bool setImmutable(const QString& path, bool immutable)
{
    // Also false if chattr can't be started, since execute() then returns a negative number.
    return QProcess::execute("chattr", {immutable ? "+i" : "-i", path}) == 0;
}

// Old files, and an update that replaces each and adds as many, also in a folder of its own. Returns what the program
// folder holds before and after the update, the archive aside.
std::pair<QMap<QString, QByteArray>, QMap<QString, QByteArray>> stageUpdateOfManyFiles()
{
    writeScript("mould-monitor", "printf old");
    writeScript("new/mould-monitor", "printf new");
    // Two folders with 26 letters, and the program, make 53 replaced files. The 52 added ones and
    // added/page make 53 new ones.
    for (const QString folder : {"", "help/"}) {
        for (char name = 'a'; name <= 'z'; ++name) {
            writeFile(folder + name, "old");
            writeFile("new/" + folder + name, "new");
            writeFile("new/" + folder + name + "-added", "new");
        }
    }
    writeFile("new/added/page", "new");
    writeScript("pack.sh", "cd new; tar -czf ../newupdate.tar.gz .");
    EXPECT_TRUE(platform::runTool("./pack.sh").succeeded());

    QMap<QString, QByteArray> before = allFiles();
    before.remove("./newupdate.tar.gz");
    QMap<QString, QByteArray> after = before;
    for (auto file = before.begin(); file != before.end(); ++file) {
        // Predicts the update: "./new/help/a" loses its first 6 characters and becomes "./help/a",
        // where the new content takes the place of the old.
        if (file.key().startsWith("./new/")) {
            after.remove(file.key());
            after["./" + file.key().mid(6)] = file.value();
        }
    }
    // keys() is a copy, so entries can be removed during the loop.
    for (const QString& key : before.keys()) {
        if (key.startsWith("./new/"))
            before.remove(key);
    }
    QDir("new").removeRecursively();
    return {before, after};
}

TEST(StartScript, AnUpdateThatFailsHalfWayLeavesTheOldFilesWhole)
{
    const Sandbox sandbox;
    const auto [before, after] = stageUpdateOfManyFiles();
    // With this file fixed in place the update can't be completed, and what was moved before has
    // to come back.
    if (!setImmutable("help/m", true))
        GTEST_SKIP() << "chattr can't make a file immutable here";
    const platform::ToolResult result = runStartScript();
    // Cleared before any check can end the test, since an immutable file can't be deleted with the
    // sandbox either.
    ASSERT_TRUE(setImmutable("help/m", false));
    EXPECT_TRUE(result.output.endsWith("newupdate.tar.gz was not applied\nold")) << result.output.toStdString();
    EXPECT_TRUE(allFiles() == before);
}

// The update replaces 53 files, in two moves each, and adds 53 in one.
TEST(StartScript, AfterAPowerCutTheNextStartUndoesTheUpdateWholeOrAppliesItWhole)
{
    // The moves add up to 53 * 2 + 53 = 159, so the cuts come before the first, the second, a
    // middle and the last move.
    for (const int cut : {1, 2, 80, 159}) {
        for (const bool archiveLost : {false, true}) {
            SCOPED_TRACE(testing::Message() << "cut before move " << cut << (archiveLost ? ", archive lost" : ""));
            const Sandbox sandbox;
            const auto [before, after] = stageUpdateOfManyFiles();
            const QString mv = platform::hostPath("/bin/mv");
            // Stands in for mv and counts its calls in a file beside itself; a missing file counts
            // as 0. At the chosen call it kills the shell that called it and moves nothing.
            // Otherwise it hands over to the real mv, by its full path so as not to find itself
            // again.
            writeScript(mv, QStringLiteral("n=$(($(cat \"$0.count\" 2>/dev/null) + 1)); echo $n >\"$0.count\"\n"
                                           "[ $n -ne %1 ] || { kill -9 $PPID; exit 1; }\n"
                                           "exec /bin/mv \"$@\"")
                                .arg(cut)
                                .toUtf8());
            EXPECT_FALSE(runStartScript().finished);

            // The second start must run to its end, so it gets the real mv back.
            QFile::remove(mv);
            if (archiveLost)
                QFile::remove("newupdate.tar.gz");
            // Without the archive the old state is all that can be restored; with it, the update
            // is undone or finished and the new program runs.
            EXPECT_TRUE(runStartScript().output.endsWith(archiveLost ? "old" : "new"));
            EXPECT_TRUE(allFiles() == (archiveLost ? before : after));
            EXPECT_EQ(QDir().entryList({"newupdate*", ".update*"}, QDir::AllEntries | QDir::Hidden), QStringList());
        }
    }
}

} // namespace

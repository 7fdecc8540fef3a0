// The program folder: what is installed, what an update keeps, and how a damaged database is got over.

#include "systemfixture.h"

#include "core/database.h"
#include "core/programfolder.h"
#include "rig/standintools.h"

#include <QDir>
#include <QMap>

namespace {

const QString ready = "The system is ready, there is 2 cameras";
// 7500 bytes that lack the header of an SQLite file.
const QByteArray garbage = QByteArray("not a database ").repeated(500);

class Installation : public SystemFixture {};

TEST_F(Installation, OverAUsedFolderKeepsItsDataAndRenewsTheRest)
{
    ASSERT_TRUE(cell.switchOn());
    ASSERT_TRUE(runsGoodCycle());
    // The program must be gone before its files are read, or it could still change them after the
    // snapshot.
    program.kill();

    writeFile("paraGroup/default/PARAM.db", fileContent("PARAM.db"));
    QMap<QString, QByteArray> data;
    for (const QString& path : QStringList{"PARAM.db", "SN.db", "RECORD.db", "paraGroup/default/PARAM.db", "time.txt",
                                           templateFile(0, mouldDetection, 0)})
        data[path] = fileContent(path);
    // One missing program file and one missing picture show that the installation renews what
    // isn't data.
    QFile::remove(program.executable());
    QFile::remove("images/background.png");

    program.install();
    // fileContent() is empty for a file that can't be read, so without the first check a file
    // missing both before and after would pass as kept.
    for (const QString& path : data.keys())
        EXPECT_TRUE(!data[path].isEmpty() && fileContent(path) == data[path]) << path.toStdString();
    EXPECT_TRUE(QFile::exists("images/background.png"));
    ASSERT_TRUE(cell.switchOn());
    // Catching the stuck part shows that the kept template and parameters still work, beyond
    // having the same bytes.
    EXPECT_EQ(machine.runCycle(stuckCavity).outcome, Outcome::CaughtStuckPart);
}

TEST_F(Installation, ADamagedDatabaseIsKeptAsideAndReplacedWithOneRestart)
{
    for (const DatabaseFile& file : {operationLogDatabase, serialNumberDatabase, parameterDatabase}) {
        SCOPED_TRACE(file.path);
        program.kill();
        // A box left from the previous run could otherwise be taken for the message that the next
        // start must show.
        ASSERT_TRUE(waitUntil([&] { return !user.showsBox(); }));
        writeFile(file.path, garbage);

        program.start(screen);
        ASSERT_TRUE(user.confirmMessage());
        ASSERT_TRUE(machine.await([&] { return program.wantsReboot(); }));
        // The pattern is relative to the program folder, which is the working directory. Exactly
        // one copy may exist for each database.
        const QStringList keptAside = QDir().entryList({QString(file.path) + ".damaged-*"});
        ASSERT_EQ(keptAside.size(), 1);
        EXPECT_TRUE(fileContent(keptAside[0]) == garbage);

        ASSERT_TRUE(cell.switchOn());
        // The first start asked for the restart; the second finds the replaced database and must
        // not ask again.
        EXPECT_FALSE(program.wantsReboot());
    }
}

TEST_F(Installation, ADamagedDatabaseWithoutATemplateDoesNotRestartThePanel)
{
    writeFile(serialNumberDatabase.path, garbage);
    // With no template there is nothing to replace the database with. A restart would meet the
    // same damage again, so the program has to carry on, leaving the file as it is.
    QFile::remove(serialNumberDatabase.templatePath);

    program.start(screen);
    ASSERT_TRUE(user.confirmMessage());
    ASSERT_TRUE(logs(ready));
    EXPECT_FALSE(program.wantsReboot());
    EXPECT_TRUE(fileContent(serialNumberDatabase.path) == garbage);
}

TEST(Executable, ExportsThePixelAndGeometryFunctions)
{
    QProcess nm;
    nm.start("nm", {"--dynamic", "--defined-only", "--demangle", rig::builtFile("bin/mould-monitor")});
    ASSERT_TRUE(nm.waitForFinished());
    const QString symbols = nm.readAllStandardOutput();

    const QString names = "Threshold MoveImage TransformImage PointAround LineAround CheckInRange BorderBayer2RGBA "
                          "Bayer2RGBA RGB2Gray Gray24To8 Gray2RGB RGBA2Gray Gray2RGBA RGB2HueByte RGBA2Hue RGB2RGBA "
                          "ExtractRGBA GenRGBA GenRGB2Gray gaRGB2Gray gShowW gShowH gImageW gImageH";
    // A demangled function is followed by its bracket, a variable by the line's end. The leading
    // blank keeps RGB2Gray from being found inside GenRGB2Gray.
    for (const QString& name : names.split(' '))
        EXPECT_TRUE(symbols.contains(' ' + name + '(') || symbols.contains(' ' + name + '\n')) << name.toStdString();
}

} // namespace

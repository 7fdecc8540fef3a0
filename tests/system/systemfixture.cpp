/*
 * Gives the system tests their waits, which poll the program and the board through
 * machine.await(), and ends each test by checking that the program neither crashed nor printed a
 * sanitizer's report.
 */
#include "systemfixture.h"

#include <iostream>

namespace {

constexpr int pollCommand = 2;

} // namespace

// The members are still alive here, as they are destroyed only after this body, so log and output
// can be read.
SystemFixture::~SystemFixture()
{
    EXPECT_FALSE(program.hasCrashed());
    const QByteArray printed = fileContent(program.outputFile());
    EXPECT_FALSE(printed.contains("Sanitizer") || printed.contains("runtime error"));
    if (HasFailure()) {
        std::cout << "The operation log:\n"
                  << program.operationLog().join('\n').toStdString() << "\nThe program printed:\n"
                  << printed.toStdString();
    }
}

bool SystemFixture::raisesAlarm()
{
    return machine.open() == Answer::Permitted && machine.eject({stuckCavity}) == Answer::Alarm;
}

bool SystemFixture::lasts(const std::function<bool()>& condition)
{
    // With 40 polls seen, the wait ends at the 141st or as soon as the condition breaks. The last
    // call of condition() tells the two apart.
    const int lastPoll = cell.board.framesSeen(pollCommand) + 100;
    return machine.await([&] { return !condition() || cell.board.framesSeen(pollCommand) > lastPoll; }) && condition();
}

bool SystemFixture::logs(const QString& remark)
{
    return machine.await([&] { return program.operationLog().contains(remark); });
}

QStringList SystemFixture::pictures(int camera, int detection, PictureKind kind, int count)
{
    EXPECT_TRUE(machine.await([&] { return program.pictures(camera, detection, kind).size() >= count; }));
    return program.pictures(camera, detection, kind);
}
